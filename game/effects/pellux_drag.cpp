/*
 * Moves an object with the pointer through three events that share two fields. The press stores
 * offset, each drag adds it back to the pointer's point, and the release starts a tween based on
 * LocalTransform. A press must come before a drag, which otherwise works with an old offset.
 * Despite its name, LocalTransform holds a world position.
 */
#include "game/effects/pellux_drag.h"

#include "engine/core/scene_object.h"
#include "engine/tween/path_tween.h"

namespace game {

DRESSUP_COMPONENT(PelluxDrag, "PelluxDrag")

void PelluxDrag::describe(engine::TypeBuilder<PelluxDrag>& t) {
  t.field("screenPoint", &PelluxDrag::screenPoint)
      .field("offset", &PelluxDrag::offset)
      .field("LocalTransform", &PelluxDrag::LocalTransform)
      .field("IsTriger", &PelluxDrag::IsTriger);
}

void PelluxDrag::start() { LocalTransform = object().position(); }
void PelluxDrag::onEnable() { LocalTransform = object().position(); }

// The canvas is the world of the interface: a pointer's canvas point is its world point.
engine::Vec3 PelluxDrag::worldPoint(const engine::PointerEvent& e) const {
  // The same z is subtracted at the press and added at the drag, so the object keeps its depth
  // while screenPoint.z stays unchanged. Pressing at x 7 an object at x 10 stores 3; a pointer at
  // 12 then puts it at 15.
  return {e.screen.x, e.screen.y, screenPoint.z};
}

void PelluxDrag::onPointerDown(const engine::PointerEvent& e) { offset = object().position() - worldPoint(e); }

void PelluxDrag::onPointerDrag(const engine::PointerEvent& e) { object().setPosition(worldPoint(e) + offset); }

void PelluxDrag::onPointerUp(const engine::PointerEvent&) {
  if (IsTriger) return;
  engine::path_tween::moveTo(object(), engine::PathArgs{{"x", LocalTransform.x + 6}, {"y", LocalTransform.y},
                                                        {"islocal", false}, {"time", 1.0f},
                                                        {"easetype", "easeOutBounce"}, {"delay", 0.0f}});
}

}  // namespace game
