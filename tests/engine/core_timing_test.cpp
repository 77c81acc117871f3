// Clock, time scale, routines and delayed calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "support/test_runtime.h"

using namespace engine;
using testing_support::TestRuntime;

namespace {

// The routines keep only the pointers they are given, so a flag, counter or list passed in must
// live until the routine has ended or been stopped.
class Timed : public Behaviour {
 public:
  std::vector<std::string> log;
  int ticks = 0;
  // One operation without an argument and one that takes an int, so the tests can try a wrong
  // name, a missing argument and a wrong type.
  static void describe(TypeBuilder<Timed>& t) { t.op("Ping", &Timed::ping).op("Count", &Timed::count); }
  void ping() { log.push_back("ping@" + std::to_string(runtime().clock().frameCount())); }
  void count(int n) { ticks += n; }
  void update() override {
    if (logUpdates) log.push_back("update");
  }
  bool logUpdates = false;

  Routine waitScaled(float s, bool* done) {
    co_await WaitSeconds{s};
    *done = true;
  }
  Routine waitReal(float s, bool* done) {
    co_await WaitRealSeconds{s};
    *done = true;
  }
  // Has no end of its own. It counts before it waits, so starting it already adds one.
  Routine everyFrame(int* n) {
    for (;;) {
      ++*n;
      co_await NextFrame{};
    }
  }
  Routine mark(const char* what, float s) {
    co_await WaitSeconds{s};
    log.push_back(what);
  }
  Routine parent(std::vector<std::string>* out) {
    out->push_back("parent-begin");
    // The child runs at once up to its own wait, and the parent goes on only after the child has
    // finished.
    co_await child(out);
    out->push_back("parent-end");
  }
  Routine child(std::vector<std::string>* out) {
    out->push_back("child-begin");
    co_await WaitSeconds{0.5f};
    out->push_back("child-end");
  }
  Routine endOfFrame(std::vector<std::string>* out) {
    co_await EndOfFrame{};
    out->push_back("end-of-frame");
  }
};
DRESSUP_COMPONENT(Timed, "Test.Timed")

struct TimingFixture : ::testing::Test {
  TestRuntime rt{"timing"};
  Timed* timed = nullptr;
  SceneObject* obj = nullptr;
  void SetUp() override {
    rt.load("S", [&](Scene& s, Runtime&) {
      obj = &s.root().createChild("T");
      timed = &obj->add<Timed>();
    });
    // Gets the first frame, in which start runs, out of the way before the test body.
    rt->advanceFixed();
  }
};

TEST_F(TimingFixture, SixtyFixedFramesMakeExactlyOneSecond) {
  const auto before = rt->clock().realMicros();
  rt->runFrames(60);
  // A frame is 16666.67 microseconds. A clock that added a rounded-down 16666 each time would
  // reach only 999960, so the remainder has to be carried along.
  EXPECT_EQ(rt->clock().realMicros() - before, 1'000'000);
}

struct ScaleCase {
  float scale;
  double realSeconds;
  bool scaledDone, realDone;
};

TEST_F(TimingFixture, TimeScaleStopsOrSlowsScaledWaitsOnly) {
  const ScaleCase cases[] = {
      {1.0f, 1.1, true, true},    // both one-second waits finish
      {0.0f, 5.0, false, true},   // scaled time stands still
      {0.01f, 5.0, false, true},  // 5 s real = 0.05 s scaled
      {0.01f, 101.0, true, true}, // 101 s real > 1 s scaled
  };
  for (const auto& c : cases) {
    bool scaled = false, real = false;
    rt->clock().setTimeScale(c.scale);
    timed->startRoutine(timed->waitScaled(1.0f, &scaled));
    timed->startRoutine(timed->waitReal(1.0f, &real));
    rt->runSeconds(c.realSeconds);
    EXPECT_EQ(scaled, c.scaledDone) << "scale " << c.scale << " after " << c.realSeconds << " s";
    EXPECT_EQ(real, c.realDone) << "scale " << c.scale;
    // Ends waits that are still open, such as the scaled one at scale 0. They point at this pass's
    // flags, which are about to go out of scope.
    timed->stopAllRoutines();
  }
}

TEST_F(TimingFixture, RoutinesEndWithTheirOwnerButDelayedCallsSurviveStopAll) {
  int frames = 0;
  timed->startRoutine(timed->everyFrame(&frames));
  EXPECT_EQ(frames, 1) << "a routine runs at once to its first wait";
  rt->runFrames(3);
  // One count from starting the routine plus one for each of the three frames.
  EXPECT_EQ(frames, 4);

  // Due after 0.1 s, or 6 frames, so it falls inside the 10 frames run below.
  timed->invoke("Ping", 0.1f);
  timed->stopAllRoutines();
  rt->runFrames(10);
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(timed->log.size(), 1u) << "the delayed call was not ended by stopping routines";

  timed->startRoutine(timed->everyFrame(&frames));
  obj->setActive(false);
  rt->runFrames(3);
  // Starting the routine again adds one at once, 4 + 1 = 5, and the three frames after that add
  // nothing.
  EXPECT_EQ(frames, 5) << "deactivating the object ends its routines";

  obj->setActive(true);
  // Due after 30 frames. The object is destroyed first, and the 60 frames below run well past that
  // moment.
  timed->invoke("Ping", 0.5f);
  Ref<Timed> ref(timed);
  obj->destroy();
  rt->runFrames(60);
  EXPECT_FALSE(ref);  // and nothing ran on the dead object (ASan would catch a call)
}

TEST_F(TimingFixture, DelayedCallThenUpdateThenRoutineInOneFrame) {
  timed->logUpdates = true;
  timed->invoke("Ping", 0.05f);
  timed->startRoutine(timed->mark("routine", 0.05f));
  timed->log.clear();
  // 0.05 s is due in frame 3 after scheduling (3/60 = 0.05).
  rt->runFrames(3);
  // The first two frames log only "update", so the last three entries belong to the frame in which
  // both delays are due.
  std::vector<std::string> last(timed->log.end() - 3, timed->log.end());
  // Tests only how the entry begins, because the frame number after "ping@" is not fixed here.
  EXPECT_EQ(last[0].rfind("ping@", 0), 0u);
  EXPECT_EQ(last[1], "update");
  EXPECT_EQ(last[2], "routine");
}

TEST_F(TimingFixture, NestedRoutineAndEndOfFrame) {
  std::vector<std::string> out;
  timed->startRoutine(timed->parent(&out));
  EXPECT_EQ(out, (std::vector<std::string>{"parent-begin", "child-begin"}));
  rt->runSeconds(0.6);
  EXPECT_EQ(out, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
  out.clear();
  timed->startRoutine(timed->endOfFrame(&out));
  // The wait for the end of a frame isn't met right away, even when the routine starts between
  // frames.
  EXPECT_TRUE(out.empty());
  rt->advanceFixed();
  EXPECT_EQ(out, (std::vector<std::string>{"end-of-frame"}));
}

TEST_F(TimingFixture, UnknownOrMistypedOperationsAreClearErrors) {
  // The error comes from invoke() itself, when the call is scheduled, and not a second later when
  // it would be due.
  EXPECT_THROW(timed->invoke("Nope", 1.0f), FieldError);
  EXPECT_THROW(timed->invoke("Count", 1.0f), FieldError) << "delayed calls take no argument";
  EXPECT_THROW(timed->call("Count", std::string("x")), FieldError);
  timed->call("Count", 3);
  EXPECT_EQ(timed->ticks, 3);
}

TEST_F(TimingFixture, ZeroDelayCallWaitsForTheNextFrame) {
  timed->invoke("Ping", 0.0f);
  // Even with no delay, the operation doesn't run inside invoke().
  EXPECT_TRUE(timed->log.empty());
  rt->advanceFixed();
  EXPECT_EQ(timed->log.size(), 1u);
}

}  // namespace
