// Path tweens: named arguments, loops, speed, axes, local and world space, named
// paths, pause and stop.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/tween/path_tween.h"
#include "engine/tween/tween_path.h"
#include "engine/tween/tweens.h"
#include "support/test_runtime.h"

using namespace engine;
using testing_support::TestRuntime;

namespace {

// Absolute tolerance in units or degrees, wide enough for the rounding that builds up over many
// frame steps.
constexpr float kEps = 1e-2f;

// Gives each test a fresh runtime with Card under Parent, both starting at the origin with scale
// 1, so world and local values agree until a test moves or scales the parent.
class PathTweenTest : public ::testing::Test {
 protected:
  PathTweenTest() : rt(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
    // Loading happens in the constructor body, after the members declared below rt have been set
    // to null. Done earlier, those initialisers would overwrite the pointers stored here.
    rt.load("S", [this](Scene& s, Runtime&) {
      parent = &s.root().createChild("Parent");
      card = &parent->createChild("Card");
    });
    installTweens(*rt);
  }
  // Converts to whole frames at 60 per second. Adding 0.5 rounds to the nearest frame, so 0.25 s
  // is 15 frames and a product just under a whole number does not lose one.
  void seconds(double s) { rt->runFrames(static_cast<int>(s * 60.0 + 0.5)); }
  // Counts path tweens still held by the system; paused ones would count, finished and stopped
  // ones are gone.
  std::size_t running() { return rt.system<PathTweens>().count(); }

  TestRuntime rt;
  SceneObject* parent = nullptr;
  SceneObject* card = nullptr;
};

TEST_F(PathTweenTest, PingPongGoesToTheTargetAndBackRepeatedly) {
  card->setLocalPosition({10, 0, 0});
  path_tween::moveTo(*card, {{"x", 110}, {"time", 0.5f}, {"looptype", "PINGPONG"}});
  seconds(0.25);
  EXPECT_NEAR(card->localPosition().x, 60.0f, kEps);
  seconds(0.25);
  EXPECT_NEAR(card->localPosition().x, 110.0f, kEps);
  seconds(0.25);
  EXPECT_NEAR(card->localPosition().x, 60.0f, kEps);
  seconds(0.25);
  EXPECT_NEAR(card->localPosition().x, 10.0f, kEps) << "back at the start after two legs";
  seconds(0.5);
  EXPECT_NEAR(card->localPosition().x, 110.0f, kEps) << "and off again";
  // A ping-pong tween has no end of its own, so it is still counted after three legs.
  EXPECT_EQ(running(), 1u);
}

TEST_F(PathTweenTest, LoopRestartsFromTheStartValue) {
  path_tween::moveTo(*card, {{"y", 100}, {"time", 1}, {"looptype", "loop"}});
  // A quarter of the way into the second pass, hence 25. The next check is at 3.75 s, three
  // quarters through the fourth pass. Both values also rely on the default easing being linear.
  seconds(1.25);
  EXPECT_NEAR(card->localPosition().y, 25.0f, kEps);
  seconds(2.5);
  EXPECT_NEAR(card->localPosition().y, 75.0f, kEps);
}

// "speed" turns distance into duration: units per second, degrees per second.
struct SpeedCase {
  const char* name;
  PathTweens::Kind kind;
  Vec3 target;
  float speed;
  // Distance over speed from the starting value. Move covers sqrt(300² + 400²) = 500 at 250 per
  // second, Rotate 90 degrees at 45, and Scale goes from (1, 1, 1) to (1, 1, 3), a distance of 2
  // at 4 per second.
  float expectedSeconds;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// SpeedCase; without it a failure would print the raw bytes.
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class PathSpeedTest : public PathTweenTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(PathSpeedTest, SpeedGivesDistanceOverSpeed) {
  const SpeedCase& c = GetParam();
  const char* key = c.kind == PathTweens::Kind::Move ? "position" : c.kind == PathTweens::Kind::Scale ? "scale" : "rotation";
  // The "time" of 99 is a decoy: speed has to win, otherwise the tween would barely have moved at
  // the halfway check.
  rt.system<PathTweens>().start(c.kind, *card, {{key, c.target}, {"speed", c.speed}, {"time", 99}});
  auto value = [&] {
    return c.kind == PathTweens::Kind::Move ? card->localPosition()
           : c.kind == PathTweens::Kind::Scale ? card->localScale() : card->localEulerAngles();
  };
  // Read from the card rather than assumed to be zero, because scale starts at 1.
  const Vec3 start = value();
  seconds(static_cast<double>(c.expectedSeconds) / 2);
  EXPECT_NEAR(value().x, (start.x + c.target.x) / 2, kEps);
  EXPECT_NEAR(value().y, (start.y + c.target.y) / 2, kEps);
  EXPECT_NEAR(value().z, (start.z + c.target.z) / 2, kEps);
  EXPECT_EQ(running(), 1u);
  seconds(static_cast<double>(c.expectedSeconds) / 2);
  EXPECT_EQ(running(), 0u);
  EXPECT_NEAR(value().x, c.target.x, kEps);
  EXPECT_NEAR(value().z, c.target.z, kEps);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PathSpeedTest,
                         ::testing::Values(SpeedCase{"Move", PathTweens::Kind::Move, {300, 400, 0}, 250, 2.0f},
                                           SpeedCase{"Rotate", PathTweens::Kind::Rotate, {0, 0, 90}, 45, 2.0f},
                                           SpeedCase{"Scale", PathTweens::Kind::Scale, {1, 1, 3}, 4, 0.5f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PathTweenTest, OnlyTheNamedAxesChange) {
  card->setLocalPosition({10, 20, 30});
  card->setLocalScale({1, 2, 3});
  // The capital letters are deliberate, as argument names are matched without regard to case.
  path_tween::moveTo(*card, {{"Y", 100}, {"Time", 0.5f}});
  path_tween::scaleTo(*card, {{"scale", Vec3{5, 5, 5}}, {"z", 9}, {"time", 0.5f}});
  seconds(0.5);
  EXPECT_EQ(card->localPosition(), (Vec3{10, 100, 30}));
  EXPECT_EQ(card->localScale(), (Vec3{5, 5, 9})) << "single axes override the vector";
}

TEST_F(PathTweenTest, WorldPositionsUnlessIsLocal) {
  parent->setLocalPosition({100, 0, 0});
  parent->setLocalScale({2, 2, 1});
  // The parent maps local x to 100 + 2x, so world 300 is local 100. In the second move local 50
  // comes out as world 200.
  path_tween::moveTo(*card, {{"x", 300}, {"time", 0.5f}});
  seconds(0.5);
  EXPECT_NEAR(card->position().x, 300.0f, kEps);
  EXPECT_NEAR(card->localPosition().x, 100.0f, kEps);
  path_tween::moveTo(*card, {{"x", 50}, {"islocal", true}, {"time", 0.5f}});
  seconds(0.5);
  EXPECT_NEAR(card->localPosition().x, 50.0f, kEps);
  EXPECT_NEAR(card->position().x, 200.0f, kEps);
}

TEST_F(PathTweenTest, EaseDelayAndStartValueAfterTheDelay) {
  path_tween::moveTo(*card, {{"x", 100}, {"time", 1}, {"delay", 0.5f}, {"easetype", "EASEOUTQUAD"}});
  seconds(0.25);
  // This falls inside the delay. By the next check 1 s has passed, 0.5 s of it tweening, and
  // out-quad at 0.5 is 0.75, so x is 20 + 80 * 0.75 = 80. A start value read at creation would
  // give 75.
  card->setLocalPosition({20, card->localPosition().y, card->localPosition().z});  // read when the tween starts, not when it was made
  seconds(0.75);
  EXPECT_NEAR(card->localPosition().x, 20.0f + 80.0f * 0.75f, kEps);
  seconds(0.5);
  EXPECT_NEAR(card->localPosition().x, 100.0f, kEps);
}

TEST_F(PathTweenTest, PauseResumeAndStop) {
  path_tween::moveTo(*card, {{"x", 100}, {"time", 1}});
  // A move and a rotation on one object run side by side; pause, resume and stop act on both.
  path_tween::rotateTo(*card, {{"z", 360}, {"time", 1}});
  seconds(0.25);
  path_tween::pause(*card);
  seconds(1);
  EXPECT_NEAR(card->localPosition().x, 25.0f, kEps);
  EXPECT_NEAR(card->localEulerAngles().z, 90.0f, kEps);
  path_tween::resume(*card);
  seconds(0.25);
  EXPECT_NEAR(card->localPosition().x, 50.0f, kEps);
  path_tween::stop(*card);
  // Checked before another frame runs, so stop has to take effect at once.
  EXPECT_EQ(running(), 0u);
  seconds(1);
  EXPECT_NEAR(card->localPosition().x, 50.0f, kEps);
  EXPECT_NEAR(card->localEulerAngles().z, 180.0f, kEps) << "rotations do not wrap: 0 to 360 is a full turn";
}

TEST_F(PathTweenTest, ANewMoveReplacesTheRunningOne) {
  path_tween::moveTo(*card, {{"x", 100}, {"time", 1}, {"looptype", "loop"}});
  seconds(0.5);
  // Replaces the looping move at x = 50. The new move names only y, so x stays there, and the
  // count can reach 0 only because the endless loop was dropped.
  path_tween::moveTo(*card, {{"y", 100}, {"time", 0.5f}});
  seconds(0.5);
  EXPECT_EQ(running(), 0u);
  EXPECT_NEAR(card->localPosition().x, 50.0f, kEps);
  EXPECT_NEAR(card->localPosition().y, 100.0f, kEps);
}

TEST_F(PathTweenTest, FollowsANamedPathAtAnEvenPace) {
  SceneObject& holder = rt->activeScene()->root().createChild("Paths");
  holder.setActive(false);  // an inactive holder still counts
  auto& path = holder.add<TweenPath>();
  path.pathName = "CardIn";
  SceneObject& a = holder.createChild("A");
  SceneObject& b = holder.createChild("B");
  a.setLocalPosition({100, 0, 0});
  b.setLocalPosition({100, 100, 0});
  // The card's own position is the first point of the route: 100 units to A and 100 more to B, 2 s
  // at speed 100. After 1.5 s it has gone 150 units, so it is halfway from A to B. The holder sits
  // at the origin, so the nodes' local positions are also their world positions.
  path.nodes = {Ref<SceneObject>(&a), Ref<SceneObject>(&b)};
  path_tween::moveTo(*card, {{"path", "cardin"}, {"speed", 100}});
  seconds(0.5);
  EXPECT_NEAR(card->position().x, 50.0f, kEps);
  seconds(1.0);
  EXPECT_NEAR(card->position().x, 100.0f, kEps);
  EXPECT_NEAR(card->position().y, 50.0f, kEps);
  seconds(0.5);
  EXPECT_NEAR(card->position().y, 100.0f, kEps);
  EXPECT_EQ(running(), 0u);
}

TEST_F(PathTweenTest, BadArgumentsAreIgnoredAndAMissingPathEndsTheTween) {
  // Each bad entry is dropped on its own: the text for x, the unknown loop type and the unknown
  // key. The valid y and time still apply, and the move plays once.
  path_tween::moveTo(*card, {{"x", "far"}, {"y", 10}, {"time", 0.5f}, {"looptype", "bounce"}, {"colour", 1}});
  path_tween::scaleTo(*card, {{"path", "Nowhere"}, {"x", 4}});  // "path" is for moves only: ignored
  seconds(0.5);
  EXPECT_EQ(card->localPosition(), (Vec3{0, 10, 0}));
  path_tween::moveTo(*card, {{"path", "Nowhere"}});
  seconds(1.5);
  EXPECT_EQ(running(), 0u);
  EXPECT_EQ(card->localPosition(), (Vec3{0, 10, 0}));
  EXPECT_FLOAT_EQ(card->localScale().x, 4.0f);
}

TEST_F(PathTweenTest, DiesWithItsObject) {
  // Ping-pong would run for ever, so only the card's destruction can bring the count to 0.
  path_tween::moveTo(*card, {{"x", 100}, {"looptype", "pingpong"}});
  seconds(0.5);
  card->destroy();
  seconds(0.5);
  EXPECT_EQ(running(), 0u);
}

}  // namespace
