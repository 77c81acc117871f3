#pragma once

#include <optional>

#include "engine/core/math.h"

namespace engine {

// 2D affine transform: x' = a*x + c*y + tx; y' = b*x + d*y + ty.
// (A * B).apply(p) == A.apply(B.apply(p)), so parent * child composes a scene tree.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,
                a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float determinant() const { return a * d - b * c; }
    // nullopt when the transform collapses space (zero scale).
    std::optional<Affine2> inverse() const;

    static Affine2 translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine2 translate(Vec2 p) { return translate(p.x, p.y); }
    static Affine2 scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine2 scale(float s) { return scale(s, s); }
    // Positive angles turn counter-clockwise (y points up).
    static Affine2 rotateDegrees(float degrees);

    friend bool operator==(const Affine2&, const Affine2&) = default;
};

}  // namespace engine
