// The motion behaviours at the frames they are due: blinking, the ping-pong
// motions, the slides, dragging, and the small bound switches.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "game/effects/blink.h"
#include "game/effects/motion_loops.h"
#include "game/effects/pellux_drag.h"
#include "game/effects/slide_in.h"
#include "game/effects/small_switches.h"
#include "support/test_runtime.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// Tolerance for values that have settled or were set outright. Samples taken in mid-motion use
// wider ones.
constexpr float kNear = 1e-3f;

// Returns a reference so callers can chain on the result. A null object and a missing component
// end in the same exception, which fails the running test instead of dereferencing null.
template <class T>
T& componentOf(SceneObject* o) {
  T* c = o ? o->get<T>() : nullptr;
  if (!c) throw std::runtime_error("a component the test relies on is missing");
  return *c;
}

// One object at `at` with the behaviour T, alone in its scene; the scene starts.
template <class T>
struct OneObject {
  // Loads a scene with one child and runs its first frame. `prepare` is called before T is added,
  // so scales, children or extra components it sets up are already there when the behaviour joins
  // the object. The image is added for every T, whether or not the motion uses it.
  explicit OneObject(const std::string& name, Vec3 at = {}, const std::function<void(SceneObject&)>& prepare = {})
      : t(name) {
    engine::installTweens(*t);
    t.load(name, [&](engine::Scene& s, engine::Runtime&) {
      object = &s.root().createChild("Moving");
      object->setLocalPosition(at);
      object->add<engine::UiImage>();
      if (prepare) prepare(*object);
      behaviour = &object->add<T>();
    });
    // Frame counts in the tests begin after this first frame, so a motion that began with the
    // scene is already one frame ahead of them.
    t->advanceFixed();
  }
  // The load runs in the constructor body, after the pointers below have been set to null, so the
  // values its callback stores are kept.
  testing_support::TestRuntime t;
  SceneObject* object = nullptr;
  T* behaviour = nullptr;
};

void expectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, kNear);
  EXPECT_NEAR(got.y, want.y, kNear);
  EXPECT_NEAR(got.z, want.z, kNear);
}

// The ping-pong motions are sampled at whole frames, so a check allows a share of
// the way (the curves are steep near their ends); a wrong target or axis is still
// far outside it.
constexpr int kHalfSecond = 30;
// Frames run at 60 a second, so 30 out and 30 back make one full cycle of a second.
constexpr int kBack = 30;

void expectWithin(Vec3 got, Vec3 want, float tolerance) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST(MotionLoops, ReachTheirTargetsAndComeBack) {
  {
    OneObject<game::LeftArrowEffect> arrow("left-arrow", {10, 20, 3});
    arrow.t->runFrames(kHalfSecond);
    // The target is 0.2 to the right with z at 0, so the motion also pulls z from 3 down to 0.
    expectWithin(arrow.object->position(), {10.2f, 20, 0}, 0.02f);
    arrow.t->runFrames(kBack);
    // z has 3 units to travel back and x only 0.2, so z is the axis that shows the return.
    expectWithin(arrow.object->position(), {10, 20, 3}, 0.2f);  // and back, z too
  }
  {
    OneObject<game::DownArrowEffect> arrow("down-arrow", {10, 20, 3});
    arrow.t->runFrames(kHalfSecond);
    expectWithin(arrow.object->position(), {10, 19.8f, 0}, 0.02f);
  }
  {
    OneObject<game::ScaleBtnEffect> pulse("scale-button");
    pulse.t->runFrames(kHalfSecond);
    expectWithin(pulse.object->localScale(), {1.1f, 1.1f, 1}, 0.02f);
    pulse.t->runFrames(kBack);
    expectWithin(pulse.object->localScale(), {1, 1, 1}, 0.05f);
  }
  {
    // Unequal starting scales tell adding from multiplying: 0.1 is added to each axis, giving 2.1
    // and 3.1, where a factor of 1.1 would give 2.2 and 3.3.
    OneObject<game::ScaleObject> grow("scale-object", {}, [](SceneObject& o) { o.setLocalScale({2, 3, 1}); });
    grow.t->runFrames(kHalfSecond);
    expectWithin(grow.object->localScale(), {2.1f, 3.1f, 1}, 0.02f);
  }
  {
    OneObject<game::moveobj> wobble("moveobj", {5, 5, 0});
    wobble.t->runFrames(kHalfSecond);
    // The whole travel is 0.01 on each axis, so the tolerance shrinks with it to a fifth of that.
    expectWithin(wobble.object->position(), {5.01f, 5.01f, 0}, 0.002f);
  }
  {
    OneObject<game::ButtonEffect> rock("button-effect");
    // One frame at 45 degrees a second is 0.75 degrees, which the 0.8 tolerance just covers.
    EXPECT_NEAR(rock.object->localEulerAngles().z, 5, 0.8f) << "turned 5 degrees when the scene starts (one frame ago)";
    rock.t->runFrames(13);  // 10 degrees at 45 degrees a second: 0.222 s
    // 13 frames turn 9.75 degrees, so the sample lands within a degree of the far end. The angle
    // is compared as a signed value, -5 and not 355.
    EXPECT_NEAR(rock.object->localEulerAngles().z, -5, 1.0f);
    rock.t->runFrames(13);
    EXPECT_NEAR(rock.object->localEulerAngles().z, 5, 1.0f);
  }
}

TEST(MotionSlides, GridMoveRestartsFromTheTopEveryTimeItIsEnabled) {
  OneObject<game::GridMove> grid("grid-move");
  grid.t->runSeconds(0.2);
  grid.object->setActive(false);
  grid.object->setActive(true);
  // No frame has run since the object was enabled, so the jump to the top happens inside setActive
  // itself.
  expectNear(grid.object->localPosition(), {-4.825f, 256, 0});
  grid.t->runFrames(12);
  // 12 frames are 0.2 s, half of a 0.4 s slide at even speed: 256 - 549.1554 / 2 is about -18.58.
  EXPECT_NEAR(grid.object->localPosition().y, 256 + (-293.1554f - 256) / 2, 0.5f);
  grid.object->setActive(false);
  grid.object->setActive(true);
  // This time the slide is cut off halfway. It must start from 256 again, not from where it
  // stopped.
  EXPECT_NEAR(grid.object->localPosition().y, 256, kNear);
  grid.t->runSeconds(0.45);
  expectNear(grid.object->localPosition(), {-4.825f, -293.1554f, 0});
}

TEST(MotionSlides, ScrollerMoveSlidesItsFirstChildToPos) {
  SceneObject* child = nullptr;
  // The child is created in `prepare`, so it exists before the behaviour that moves it is added.
  OneObject<game::ScrollerMove> scroller("scroller-move", {}, [&](SceneObject& o) { child = &o.createChild("Content"); });
  // Pos changes after the scene has started, so the object is switched off and on to begin a slide
  // towards the new value.
  scroller.behaviour->Pos = {0, -400, 0};
  scroller.object->setActive(false);
  scroller.object->setActive(true);
  scroller.t->runSeconds(0.3);
  // Half of the 400 units after 0.3 s means a slide of 0.6 s. The next 0.35 s run slightly past
  // its end.
  EXPECT_NEAR(child->localPosition().y, -200, 0.5f);
  scroller.t->runSeconds(0.35);
  expectNear(child->localPosition(), {0, -400, 0});
}

TEST(Blinking, AlternatesClearAndOpaqueAfterRandomWaits) {
  OneObject<game::Blink2> blink("blink");
  engine::UiImage& image = componentOf<engine::UiImage>(blink.object);
  EXPECT_EQ(image.color().a, 0) << "every loop starts clear";
  EXPECT_GE(blink.behaviour->time, 0);
  EXPECT_LE(blink.behaviour->time, 1);
  int changes = 0;
  float last = image.color().a;
  for (int frame = 0; frame < 600; ++frame) {
    blink.t->advanceFixed();
    if (image.color().a != last) ++changes;
    last = image.color().a;
    // Alpha is compared exactly because the blink switches between two values and has no fade in
    // between.
    EXPECT_TRUE(image.color().a == 0 || image.color().a == 1);
  }
  // The waits are random, so only a lower bound can be checked. Waits of at most a second allow
  // about ten changes in 600 frames, and 5 leaves a wide margin.
  EXPECT_GT(changes, 5) << "ten seconds of waits of at most a second each";
  blink.object->setActive(false);
  // Alpha is set by hand to a known value. A loop still running would reach its clear step within
  // two waits, at most two seconds, which is what the 120 frames cover.
  image.setAlpha(1);
  blink.t->runFrames(120);
  EXPECT_EQ(image.color().a, 1) << "the loops end when the object is deactivated";
}

TEST(Dragging, TheObjectFollowsThePointerAndBouncesBackBesideItsStart) {
  for (const bool stays : {false, true}) {
    SCOPED_TRACE(stays ? "IsTriger" : "returns");
    OneObject<game::PelluxDrag> drag("drag", {100, 50, 0});
    drag.behaviour->IsTriger = stays;
    // LocalTransform holds the position the object had at the start, the one the return is
    // measured from.
    expectNear(drag.behaviour->LocalTransform, {100, 50, 0});
    // The pointer grabs the object off centre, at (10, -10) from its position. That offset is
    // kept, so a pointer at (310, 240) puts the object at (300, 250) and not under the pointer
    // itself.
    drag.behaviour->onPointerDown({{110, 40}, 0});
    drag.behaviour->onPointerDrag({{310, 240}, 0});
    expectNear(drag.object->position(), {300, 250, 0});
    drag.behaviour->onPointerUp({{310, 240}, 0});
    drag.t->runSeconds(1.05);
    // With IsTriger set the object stays where it was dropped. Otherwise it comes to rest 6 units
    // right of its start, at x = 106, and 1.05 s is enough to get there.
    expectNear(drag.object->position(), stays ? Vec3{300, 250, 0} : Vec3{106, 50, 0});
  }
}

TEST(SmallSwitches, DoWhatTheirOperationSays) {
  OneObject<game::Dont_Destroy> keeper("switches", {}, [](SceneObject& o) { o.add<engine::Canvas>(); });
  SceneObject& camera = keeper.t->activeScene()->root().createChild("Camera");
  camera.setTag("MainCamera");
  // The canvas and the tagged camera are both in place before the next frame, in which the
  // behaviour finds the camera and hands it to the canvas.
  keeper.behaviour->canvas = &componentOf<engine::Canvas>(keeper.object);
  keeper.t->advanceFixed();
  EXPECT_EQ(componentOf<engine::Canvas>(keeper.object).renderCamera.get(), &camera);
  EXPECT_EQ(keeper.behaviour->cam.get(), &camera);
  keeper.behaviour->SetOrder();
  EXPECT_EQ(componentOf<engine::Canvas>(keeper.object).sortingOrder(), 200);
  keeper.behaviour->SetOrderAfter();
  EXPECT_EQ(componentOf<engine::Canvas>(keeper.object).sortingOrder(), 5);

  SceneObject& animated = keeper.t->activeScene()->root().createChild("Animated");
  auto& animator = animated.add<engine::Animator>();
  // StopAnim is called directly on the new component, and the animator must be off at once, with
  // no frame in between.
  animated.add<game::stopanim>().StopAnim();
  EXPECT_FALSE(animator.enabled());
  SceneObject& image = keeper.t->activeScene()->root().createChild("Scrolling");
  // The call switches off the object that carries the component, so activeSelf is read on that
  // same object.
  image.add<game::ScrollingImages>().OtherImageOn();
  EXPECT_FALSE(image.activeSelf());
}

}  // namespace
