// The model's pose on the result panel: she hops for joy on a win and slumps on a
// loss, on the slot that holds her clone (the clone's animators stay off).
#include <algorithm>

#include "engine/animation/animator.h"
#include "game/effects/result_pose.h"
#include "shipped_level_fixture.h"

namespace shipped_level {
namespace {

using game::DressUp;

class ResultPoseTest : public ShippedLevelTest {};

// Extremes over the watched frames. The starting values lie far outside real positions and angles,
// so the first frame overwrites all four.
struct Watched {
  float highest = -1e9f, lowest = 1e9f;  // the clone's feet, in canvas units
  float leanMin = 1e9f, leanMax = -1e9f;
};

// Advances the game itself, one fixed step per sample. The feet are taken through the clone and so
// include the slot's movement, while the lean is read from the slot, which carries the pose.
Watched watchFeet(const engine::SceneObject& clone, const engine::SceneObject& slot, float seconds, engine::Runtime& rt) {
  Watched w;
  for (int frame = 0; frame < static_cast<int>(seconds * kFramesPerSecond); ++frame) {
    rt.advanceFixed();
    const float feet = clone.transformPoint({0, -543, 0}).y;
    w.highest = std::max(w.highest, feet);
    w.lowest = std::min(w.lowest, feet);
    w.leanMin = std::min(w.leanMin, slot.localEulerAngles().z);
    w.leanMax = std::max(w.leanMax, slot.localEulerAngles().z);
  }
  return w;
}

TEST_F(ResultPoseTest, SheHopsOnAWinAndSlumpsOnALoss) {
  struct Case {
    const char* what;
    const char* scene;
    bool won;
  };
  for (const Case c : {Case{"free-mode win", kFree, true}, Case{"challenge won", kMulti, true},
                       Case{"challenge lost", kMulti, false}}) {
    SCOPED_TRACE(c.what);
    DressUp& d = load(c.scene);
    seconds(3);
    d.DressChange(3);
    if (c.scene == kFree) {
      d.OkBtnClickCameraOn();
      seconds(0.5);
      d.DoneBtn();
      seconds(1.5);
    } else {
      // The outcome is set by hand, so the lost case does not hinge on how the look is judged.
      d.winingtrue = c.won;
      d.NextbtnClicked();
    }
    ASSERT_TRUE(shown(d.Congo_));
    engine::SceneObject& slot = object("Level/Canvas/Panels/Congo_/Content/Stage/CharSlot");
    ASSERT_GT(slot.childCount(), 0u);
    // The count check above keeps this unsigned subtraction from wrapping on an empty slot.
    const engine::SceneObject* clone = slot.child(slot.childCount() - 1);  // the newest clone
    ASSERT_NE(clone, nullptr);
    const engine::Animator* cloneAnimator = clone->get<engine::Animator>();
    ASSERT_NE(cloneAnimator, nullptr);
    EXPECT_FALSE(cloneAnimator->enabled()) << "the clone's animator is off by rule";
    // Measured through the slot's parent, so a hop cannot move its own reference: 10 - 356 * 0.62
    // puts her resting feet at -210.72 in the parent's units.
    const float stage = slot.parent()->transformPoint({0, 10 - 356 * 0.62f, 0}).y;  // her feet at rest
    const Watched w = watchFeet(*clone, slot, 3, rt());
    if (c.won) {
      EXPECT_GT(w.highest - stage, 10) << "a hop for joy";
      EXPECT_NEAR(w.lowest, stage, 3) << "and back on the stage";
      EXPECT_GT(w.leanMax, 1);
      EXPECT_LT(w.leanMin, -1);
    } else {
      EXPECT_LT(w.highest - stage, 3) << "no hopping when she lost";
      EXPECT_LT(w.leanMin, -1.5f) << "she leans, dejected";
      // Even the largest lean is negative, so she stays tilted to one side on each watched frame,
      // whereas a win must swing past 1 degree both ways.
      EXPECT_LT(w.leanMax, 0);
    }
  }
}

}  // namespace
}  // namespace shipped_level
