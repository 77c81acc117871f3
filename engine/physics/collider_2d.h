#pragma once
// A 2D box that reports overlaps with other boxes (see TriggerSystem). Pointer
// hit-testing uses the same box.
//
// The box is size (x, y; a zero axis takes the object's own size) centred on the
// object's local point `offset`, carried to world space by the object's full
// transform; a rotated box is covered by its axis-aligned bounds.
#include "engine/core/component.h"
#include "engine/physics/box2.h"

namespace engine {

class Collider2D : public Component {
 public:
  Vec3 size{0, 0, 0};
  Vec3 offset{0, 0, 0};
  bool isTrigger = true;

  static void describe(TypeBuilder<Collider2D>& t);

  Box2 worldBox() const;

  void onEnable() override;   // joins the runtime's TriggerSystem, if installed
  void onDisable() override;  // and leaves it
};

}  // namespace engine
