/*
 * Components that each carry out a single small step, mostly through operations bound by name in
 * describe. Targets are looked up at the moment of the call, and a missing Animator, level or
 * canvas makes the call do nothing. Dont_Destroy also works every frame, and it deals with two
 * canvas references: update() serves the one on its own object, the sorting operations the one in
 * its canvas field.
 */
#include "game/effects/small_switches.h"

#include "engine/animation/animator.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "game/level/dress_up.h"

namespace game {

DRESSUP_COMPONENT(ScrollingImages, "ScrollingImages")
DRESSUP_COMPONENT(stopanim, "stopanim")
DRESSUP_COMPONENT(startanim, "startanim")
DRESSUP_COMPONENT(Dont_Destroy, "Dont_Destroy")
DRESSUP_COMPONENT(Effect2, "Effect2")

void ScrollingImages::describe(engine::TypeBuilder<ScrollingImages>& t) {
  t.op("OtherImageOn", &ScrollingImages::OtherImageOn);
}
void ScrollingImages::OtherImageOn() { object().setActive(false); }

void stopanim::describe(engine::TypeBuilder<stopanim>& t) { t.op("StopAnim", &stopanim::StopAnim); }
void stopanim::StopAnim() {
  // The Animator is disabled, not removed, so it can be enabled again later.
  if (engine::Animator* a = object().get<engine::Animator>()) a->setEnabled(false);
}

void startanim::describe(engine::TypeBuilder<startanim>& t) {
  t.op("CallDescriptionPanelCross", &startanim::CallDescriptionPanelCross);
}
void startanim::CallDescriptionPanelCross() {
  if (DressUp* level = DressUp::current()) level->DescriptionCross();
}

void Dont_Destroy::describe(engine::TypeBuilder<Dont_Destroy>& t) {
  t.field("canvas", &Dont_Destroy::canvas)
      .field("cam", &Dont_Destroy::cam)
      .op("SetOrder", &Dont_Destroy::SetOrder)
      .op("SetOrderAfter", &Dont_Destroy::SetOrderAfter);
}
void Dont_Destroy::update() {
  // Searching every frame lets the canvas pick up a new camera object after the old one is
  // replaced. It also means that a value put into cam from elsewhere lasts only until the next
  // update.
  cam = runtime().findWithTag("MainCamera");
  if (engine::Canvas* own = object().get<engine::Canvas>()) own->renderCamera = cam;
}
void Dont_Destroy::SetOrder() {
  if (engine::Canvas* c = canvas.get()) c->setSortingOrder(200);
}
void Dont_Destroy::SetOrderAfter() {
  // A fixed value, not the order from before SetOrder: a canvas that began at 10 goes to 200 and
  // then to 5.
  if (engine::Canvas* c = canvas.get()) c->setSortingOrder(5);
}

}  // namespace game
