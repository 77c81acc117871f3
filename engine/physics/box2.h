#pragma once
// An axis-aligned rectangle in world (canvas) coordinates.
#include <algorithm>

#include "engine/core/math.h"

namespace engine {

struct Box2 {
  Vec2 min, max;

  // Touching edges do not count as overlap, so neighbours laid out edge to edge
  // never trigger each other.
  bool overlaps(const Box2& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
  Vec2 extent() const { return max - min; }
  void include(Vec2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
};

}  // namespace engine
