/*
 * Computes inverses and rotations of 2D affine transforms, returning no inverse when the
 * determinant is not finite or too close to zero to divide by.
 */
#include "engine/render/affine2.h"

#include <cmath>

namespace engine {

std::optional<Affine2> Affine2::inverse() const {
    const float det = determinant();
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return std::nullopt;
    const float inv = 1.0f / det;
    const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    // The new offset is the old one passed through the inverted linear part and negated.
    return Affine2{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine2 Affine2::rotateDegrees(float degrees) {
    // Quarter turns are exact so axis-aligned layouts stay pixel-exact.
    const float turns = degrees / 90.0f;
    float s = 0, co = 0;
    if (turns == std::round(turns)) {
        // Adding 4 handles negative angles: -90 degrees gives -1, then index 3, so sine -1 and
        // cosine 0.
        const int q = ((static_cast<int>(std::round(turns)) % 4) + 4) % 4;
        constexpr float kSin[4] = {0, 1, 0, -1};
        constexpr float kCos[4] = {1, 0, -1, 0};
        s = kSin[q];
        co = kCos[q];
    } else {
        const double r = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
        s = static_cast<float>(std::sin(r));
        co = static_cast<float>(std::cos(r));
    }
    return {co, s, -s, co, 0, 0};
}

}  // namespace engine
