#pragma once

#include <array>

#include "engine/render/draw_list.h"

namespace engine {

// The visible part of a sprite's rect after its fill, in local space. Every
// shape is a triangle fan around points[0] (rects are convex, pie slices are
// star-shaped around the centre), so any backend can draw it directly.
struct FillPolygon {
    std::array<Vec2, 8> points{};
    int count = 0;  // 0: nothing visible
};

FillPolygon fillPolygon(const SpriteCmd& sprite);

// Texture coordinates (0..1, v down from the top row) of a local-space point,
// so a partial fill reveals the image instead of squashing it.
inline Vec2 textureCoord(const SpriteCmd& sprite, Vec2 local) {
    return {local.x / sprite.width + 0.5f, 0.5f - local.y / sprite.height};
}

}  // namespace engine
