/*
 * Turns a sprite's fill settings into the polygon still visible, in local space centred on the
 * origin with y up. The fill amount is cleaned first, then empty and full cases leave early, so
 * the per-method code sees only amounts strictly between 0 and 1. Straight fills shorten the rect
 * from one side, while radial fills walk the outline of a unit square and scale it to the sprite.
 */
#include "engine/render/fill_shape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kTurn = 2 * kPi;

void addRect(FillPolygon& poly, float x0, float y0, float x1, float y1) {
    poly.points[0] = {x0, y0};
    poly.points[1] = {x1, y0};
    poly.points[2] = {x1, y1};
    poly.points[3] = {x0, y1};
    poly.count = 4;
}

// Where a ray from the centre at this angle leaves the square -1..1.
Vec2 squareEdge(float angle) {
    // The larger of the two magnitudes is at least about 0.707, so the division is always defined;
    // at 45 degrees both become 1, the corner itself.
    const float c = std::cos(angle), s = std::sin(angle);
    const float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

// fmod keeps the sign of its input, so a negative remainder is moved up one turn: -kPi/2 becomes
// 3*kPi/2.
float wrapTurn(float angle) {
    const float r = std::fmod(angle, kTurn);
    return r < 0 ? r + kTurn : r;
}

void addPie(FillPolygon& poly, const SpriteCmd& s, float amount) {
    // Origins 0..3: bottom, right, top, left. y points up, so clockwise on
    // screen is a decreasing angle.
    constexpr float kStart[4] = {-kPi / 2, 0, kPi / 2, kPi};
    const float start = kStart[std::clamp(s.fillOrigin, 0, 3)];
    const float dir = s.fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * kTurn;

    std::array<float, 4> cornerDistance{};
    int corners = 0;
    for (int k = 0; k < 4; ++k) {
        const float corner = kPi / 4 + static_cast<float>(k) * kPi / 2;
        const float distance = wrapTurn(dir * (corner - start));
        // Strict bounds leave out a corner lying on the start or end ray, which is added
        // separately. From the top, clockwise, amount 0.25, only the top-right corner passes:
        // centre, top middle, top-right, right middle.
        if (!(distance > 0 && distance < sweep)) continue;
        // Keep the passed corners in sweep order (at most four: insertion is enough).
        int i = corners++;
        for (; i > 0 && cornerDistance[static_cast<size_t>(i - 1)] > distance; --i) {
            cornerDistance[static_cast<size_t>(i)] = cornerDistance[static_cast<size_t>(i - 1)];
        }
        cornerDistance[static_cast<size_t>(i)] = distance;
    }

    const float hw = s.width * 0.5f, hh = s.height * 0.5f;
    auto toLocal = [&](Vec2 p) { return Vec2{p.x * hw, p.y * hh}; };
    int n = 0;
    poly.points[static_cast<size_t>(n++)] = {0, 0};
    poly.points[static_cast<size_t>(n++)] = toLocal(squareEdge(start));
    for (int i = 0; i < corners; ++i) {
        poly.points[static_cast<size_t>(n++)] = toLocal(squareEdge(start + dir * cornerDistance[static_cast<size_t>(i)]));
    }
    poly.points[static_cast<size_t>(n++)] = toLocal(squareEdge(start + dir * sweep));
    poly.count = n;
}

}  // namespace

FillPolygon fillPolygon(const SpriteCmd& s) {
    FillPolygon poly;
    // clamp would pass NaN through, and NaN also slips past the <= 0 test below.
    const float amount = std::isnan(s.fillAmount) ? 0.0f : std::clamp(s.fillAmount, 0.0f, 1.0f);
    const float hw = s.width * 0.5f, hh = s.height * 0.5f;
    if (amount <= 0 || s.width <= 0 || s.height <= 0) return poly;
    if (s.fill == FillMethod::Simple || amount >= 1) {
        addRect(poly, -hw, -hh, hw, hh);
        return poly;
    }
    switch (s.fill) {
        case FillMethod::Horizontal:
            // Origin 1 keeps the right edge fixed: width 100 at 0.25 covers x 25 to 50; other
            // origins cover -50 to -25.
            if (s.fillOrigin == 1) addRect(poly, hw - s.width * amount, -hh, hw, hh);
            else addRect(poly, -hw, -hh, -hw + s.width * amount, hh);
            break;
        case FillMethod::Vertical:
            if (s.fillOrigin == 1) addRect(poly, -hw, hh - s.height * amount, hw, hh);
            else addRect(poly, -hw, -hh, hw, -hh + s.height * amount);
            break;
        case FillMethod::Radial360:
            addPie(poly, s, amount);
            break;
        case FillMethod::Simple:
            break;
    }
    return poly;
}

}  // namespace engine
