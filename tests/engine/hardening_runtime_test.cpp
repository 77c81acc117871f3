// The runtime's side of the hardening: a change reaches the disk within a second
// of frames, and numbers no clock can hold are clamped instead of overflowing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/clock.h"
#include "engine/prefs/preference_store.h"
#include "support/test_runtime.h"

namespace {

using testing_support::TestRuntime;

// A purchase is on disk after at most a second of play, with no scene change.
TEST(HardeningRuntimeTest, AChangeIsOnDiskWithinASecond) {
  TestRuntime rt("flush-within-a-second");
  rt->runFrames(120);  // a while of nothing changing
  const auto file = rt->options().dataDir / "prefs.json";
  rt->prefs().setInt("Coins", 5000);
  rt->runFrames(1);
  EXPECT_EQ(engine::PreferenceStore(file).getInt("Coins"), 5000);  // first change after a quiet second: at once
  rt->prefs().setInt("Coins", 4990);
  rt->runFrames(30);
  EXPECT_EQ(engine::PreferenceStore(file).getInt("Coins"), 5000);  // coalesced: not yet
  rt->runFrames(31);
  EXPECT_EQ(engine::PreferenceStore(file).getInt("Coins"), 4990);  // within the second
}

TEST(HardeningRuntimeTest, ExtremeSecondsAndTimeScalesAreClamped) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double seconds;
    bool positive, negative;
  };
  const Case cases[] = {{std::nan(""), false, false}, {inf, true, false}, {1e308, true, false}, {-inf, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    const std::int64_t micros = engine::secondsToMicros(c.seconds);
    EXPECT_EQ(micros > 0, c.positive);
    EXPECT_EQ(micros < 0, c.negative);
    // Room to add it to any clock reading of a lifetime.
    EXPECT_LT(std::abs(micros), std::numeric_limits<std::int64_t>::max() / 4);
  }
  engine::Clock clock;
  for (float scale : {std::nanf(""), -1.0f, 1e30f, std::numeric_limits<float>::infinity()}) {
    clock.setTimeScale(scale);
    EXPECT_TRUE(clock.timeScale() >= 0 && clock.timeScale() <= engine::Clock::kMaxTimeScale) << scale;
    clock.advance(16667);
    EXPECT_GE(clock.scaledMicros(), 0);
  }
}

}  // namespace
