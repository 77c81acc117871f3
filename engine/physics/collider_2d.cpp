/*
 * Works out a collider's bounds in the world from its size, offset and the object's transform, and
 * joins or leaves the TriggerSystem as the component is switched on and off.
 */
#include "engine/physics/collider_2d.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/trigger_system.h"

namespace engine {

DRESSUP_COMPONENT(Collider2D, "Collider2D")

void Collider2D::describe(TypeBuilder<Collider2D>& t) {
  t.field("size", &Collider2D::size).field("offset", &Collider2D::offset).field("isTrigger", &Collider2D::isTrigger);
}

Box2 Collider2D::worldBox() const {
  const SceneObject& o = object();
  const float hw = (size.x != 0 ? size.x : o.size().x) * 0.5f;
  const float hh = (size.y != 0 ? size.y : o.size().y) * 0.5f;
  auto corner = [&](float dx, float dy) {
    const Vec3 w = o.transformPoint({offset.x + dx, offset.y + dy, 0});
    return Vec2{w.x, w.y};
  };
  // Starting from a real corner rather than zeros keeps the world origin out of the bounds. A 2 by
  // 2 square turned 45 degrees ends up about 2.83 wide and high.
  const Vec2 first = corner(-hw, -hh);
  Box2 box{first, first};
  box.include(corner(hw, -hh));
  box.include(corner(hw, hh));
  box.include(corner(-hw, hh));
  return box;
}

void Collider2D::onEnable() {
  if (TriggerSystem* s = runtime().system<TriggerSystem>()) s->add(*this);
}

void Collider2D::onDisable() {
  if (TriggerSystem* s = runtime().system<TriggerSystem>()) s->remove(*this);
}

}  // namespace engine
