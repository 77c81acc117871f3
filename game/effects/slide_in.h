#pragma once
// Slides that replay every time their object is enabled (linear, scaled time):
//  - GridMove: its own local position jumps to (-4.825, 256) and slides to
//    (-4.825, -293.1554) in 0.4 s.
//  - ScrollerMove: its first child slides from where it is to `Pos` in 0.6 s.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class GridMove : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<GridMove>&) {}
  void onEnable() override;
};

class ScrollerMove : public engine::Behaviour {
 public:
  engine::Vec3 Pos{};
  static void describe(engine::TypeBuilder<ScrollerMove>& t);
  void onEnable() override;
};

}  // namespace game
