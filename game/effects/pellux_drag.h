#pragma once
// PelluxDrag: an object the player drags with the pointer. Pressing remembers the
// offset between the object and the pointer; dragging keeps it; releasing sends
// the object, with a bounce, to 6 units right of where it stood when the scene
// started or it was last enabled (1 s, out-bounce, world coordinates, z kept),
// unless IsTriger is set, which leaves it where it was dropped. The pointer is
// turned into a world point at the depth of screenPoint's z.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class PelluxDrag : public engine::Behaviour {
 public:
  engine::Vec3 screenPoint{};
  engine::Vec3 offset{};
  engine::Vec3 LocalTransform{};
  bool IsTriger = false;

  static void describe(engine::TypeBuilder<PelluxDrag>& t);
  void start() override;
  void onEnable() override;
  void onPointerDown(const engine::PointerEvent& e) override;
  void onPointerDrag(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;

 private:
  engine::Vec3 worldPoint(const engine::PointerEvent& e) const;
};

}  // namespace game
