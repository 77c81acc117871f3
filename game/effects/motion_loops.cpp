/*
 * Starts one endless back-and-forth tween per component, each in start(), and keeps no state of
 * its own afterwards. The target is worked out there once, so moving the object later does not
 * change it. Some targets are offsets from the object's present state and others are fixed values,
 * which matters when an object is placed or scaled differently.
 */
#include "game/effects/motion_loops.h"

#include "engine/core/scene_object.h"
#include "engine/tween/path_tween.h"
#include "game/looks/accessibility.h"

namespace game {

DRESSUP_COMPONENT(ButtonEffect, "ButtonEffect")
DRESSUP_COMPONENT(LeftArrowEffect, "LeftArrowEffect")
DRESSUP_COMPONENT(DownArrowEffect, "DownArrowEffect")
DRESSUP_COMPONENT(ScaleBtnEffect, "ScaleBtnEffect")
DRESSUP_COMPONENT(ScaleObject, "ScaleObject")
DRESSUP_COMPONENT(moveobj, "moveobj")

// Each loop is decoration that moves without end: with reduced motion it stays still.
using engine::PathArgs;
namespace path_tween = engine::path_tween;

void ButtonEffect::start() {
  // Checked before the tilt below, so with reduced motion the button keeps the angle it was placed
  // at.
  if (reducedMotion(runtime())) return;
  const engine::Vec3 e = object().localEulerAngles();
  object().setLocalEulerAngles({e.x, e.y, e.z + 5});
  // The far end is a fixed -5, not an offset: a button placed at 0 swings 10 degrees each way,
  // about 0.22 s at this speed.
  path_tween::rotateTo(object(), PathArgs{{"z", -5}, {"speed", 45}, {"easetype", "linear"}, {"looptype", "pingPong"}});
}

void LeftArrowEffect::start() {
  if (reducedMotion(runtime())) return;
  const engine::Vec3 p = object().position();
  path_tween::moveTo(object(), PathArgs{{"position", engine::Vec3{p.x + 0.2f, p.y, 0}}, {"time", 0.5f},
                                        {"easetype", "easeOutSine"}, {"looptype", "pingPong"}});
}

void DownArrowEffect::start() {
  if (reducedMotion(runtime())) return;
  const engine::Vec3 p = object().position();
  path_tween::moveTo(object(), PathArgs{{"position", engine::Vec3{p.x, p.y - 0.2f, 0}}, {"time", 0.5f},
                                        {"easetype", "easeOutSine"}, {"looptype", "pingPong"}});
}

void ScaleBtnEffect::start() {
  if (reducedMotion(runtime())) return;
  // A fixed target: an object at scale 1 grows by a tenth, while one already at 1.1 has nowhere to
  // go.
  path_tween::scaleTo(object(), PathArgs{{"x", 1.1f}, {"y", 1.1f}, {"time", 0.5f}, {"easetype", "easeOutElastic"},
                                         {"looptype", "pingPong"}});
}

void ScaleObject::start() {
  if (reducedMotion(runtime())) return;
  const engine::Vec3 s = object().localScale();
  // Relative to the starting scale, unlike ScaleBtnEffect: 0.5 goes to 0.6 and 2 to 2.1, so small
  // objects pulse more strongly.
  path_tween::scaleTo(object(), PathArgs{{"x", s.x + 0.1f}, {"y", s.y + 0.1f}, {"time", 0.5f},
                                         {"easetype", "easeInBack"}, {"looptype", "pingPong"}});
}

// The target is made from the local position but handed over as world coordinates.
void moveobj::start() {
  if (reducedMotion(runtime())) return;
  const engine::Vec3 p = object().localPosition();
  path_tween::moveTo(object(), PathArgs{{"x", p.x + 0.01f}, {"y", p.y + 0.01f}, {"time", 0.5f},
                                        {"easetype", "easeInBack"}, {"looptype", "pingPong"}});
}

}  // namespace game
