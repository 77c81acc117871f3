// The frame player: grow, frames, shrink and removal, on the runtime's fixed frames.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/trigger_system.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "game/effects/play_gif.h"
#include "support/test_runtime.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using game::PlayGif;

// Microseconds in one second. The clock counts whole microseconds, so durations can be compared
// exactly.
constexpr std::int64_t kSecond = 1'000'000;

// The target of a pointer the test relies on; throws so a test fails instead of crashing.
template <class T>
T& need(T* p) {
  if (!p) throw std::runtime_error("missing object or component");
  return *p;
}

// What the player looked like after one frame.
struct Sample {
  // The frame number orders samples and counts steps, while the scaled microseconds measure how
  // long a sprite stays up.
  std::uint64_t frame;
  std::int64_t micros;
  float scale;
  // Sprites are told apart by address, so this pointer is compared with the entries of `frames`.
  const engine::Sprite* sprite;
  engine::Color color;
  bool isPlaying;
  bool canDelete;
};

class PlayGifTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::installPhysics(*rt);
    rt.load("PlayGif", [](engine::Scene& s, engine::Runtime&) { s.root().createChild("Canvas").add<engine::Canvas>(); });
    // Drops messages logged while the scene was set up, so `logged` finds only those from the test
    // itself.
    engine::log().clearHistory();
    // `frames` stores the address of each new sprite. A deque keeps its elements in place when it
    // grows at the end, while a vector could move them and leave these pointers dangling.
    for (int f = 0; f < 3; ++f) frames.push_back(&sprites.emplace_back("emoji/test/" + std::to_string(f), "", 1, 1));
  }

  // A player at the canvas centre; its start() runs in the next frame.
  PlayGif& makePlayer(int scalingSpeed, float animationSpeed, float startScale = 0) {
    SceneObject& o = rt->find("Canvas")->createChild("Player");
    o.setLocalScale({startScale, startScale, 1});
    o.add<engine::UiImage>();
    o.add<engine::Collider2D>();
    // The fields below are set after the component is added but before the next frame, so start()
    // sees the values of the test.
    PlayGif& p = o.add<PlayGif>();
    p.sprites = frames;
    p.scalingSpeed = scalingSpeed;
    p.animationSpeed = animationSpeed;
    p.maxTargetScale = 1;
    p.minTargetScale = 0;
    // The fixture tracks only the latest player. A test that makes several must see the earlier
    // one gone first.
    player = &o;
    return p;
  }

  // Runs frames until the player is gone (or `limit` frames), one sample per frame.
  std::vector<Sample> playOut(int limit = 2000) {
    std::vector<Sample> out;
    for (int n = 0; n < limit && player; ++n) {
      rt->advanceFixed();
      // Checked again because the frame just run may have removed the player. That last frame gets
      // no sample, so the final entry shows the player one frame before it vanished.
      if (player) {
        const PlayGif& p = gif();
        out.push_back({rt->clock().frameCount(), rt->clock().scaledMicros(), playerObject().localScale().x, image().sprite(),
                       image().color(), p.isPlaying, p.canDelete});
      }
    }
    return out;
  }

  SceneObject& playerObject() const { return need(player.get()); }
  // Looked up afresh on each call, so a player removed in the meantime throws instead of leaving a
  // stale reference.
  PlayGif& gif() const { return need(playerObject().get<PlayGif>()); }
  engine::UiImage& image() const { return need(playerObject().get<engine::UiImage>()); }

  // Matches any part of the message, so the tests do not depend on its full wording.
  static bool logged(engine::LogKind kind, const std::string& text) {
    for (const auto& m : engine::log().history())
      if (m.kind == kind && m.text.find(text) != std::string::npos) return true;
    return false;
  }

  testing_support::TestRuntime rt{"play-gif"};
  std::deque<engine::Sprite> sprites;
  std::vector<const engine::Sprite*> frames;
  // Turns false once the object is destroyed, which is how the tests and playOut notice that the
  // player removed itself.
  Ref<SceneObject> player;
};

// The first sample at which `pred` holds.
template <class Pred>
std::optional<Sample> firstWhere(const std::vector<Sample>& samples, Pred pred) {
  for (const Sample& s : samples)
    if (pred(s)) return s;
  return std::nullopt;
}

TEST_F(PlayGifTest, ThreeFramesAtTenPerSecondThenShrinkAfterThreeFrameTimes) {
  makePlayer(10, 10);
  const std::vector<Sample> samples = playOut();
  ASSERT_FALSE(player) << "the player never removed itself";

  // canDelete is true while the player grows and turns false at full size, so its first false
  // sample marks the end of growth. The later times are measured from it.
  const auto full = firstWhere(samples, [](const Sample& s) { return !s.canDelete; });
  ASSERT_TRUE(full);
  EXPECT_GE(full->scale, 1.0f);
  for (const Sample& s : samples) {
    if (s.frame < full->frame) {
      EXPECT_EQ(s.sprite, frames[0]) << "frame " << s.frame;
      EXPECT_EQ(s.color, (engine::Color{0, 0, 0, 0})) << "transparent while growing, frame " << s.frame;
      EXPECT_LT(s.scale, 1.0f);
    } else {
      EXPECT_EQ(s.color, (engine::Color{1, 1, 1, 1})) << "opaque from full size on, frame " << s.frame;
    }
  }

  const auto second = firstWhere(samples, [&](const Sample& s) { return s.sprite == frames[1]; });
  const auto third = firstWhere(samples, [&](const Sample& s) { return s.sprite == frames[2]; });
  const auto done = firstWhere(samples, [](const Sample& s) { return !s.isPlaying; });
  // The scale must be below its full value after growth has ended, otherwise the smaller scales of
  // the growing phase would match too.
  const auto shrinking = firstWhere(samples, [&](const Sample& s) { return s.frame > full->frame && s.scale < full->scale; });
  ASSERT_TRUE(second && third && done && shrinking);
  // At 10 sprites a second each one lasts 1,000,000 / 10 = 100,000 microseconds, or 6 frames. The
  // match is exact.
  EXPECT_EQ(second->micros - full->micros, kSecond / 10);
  EXPECT_EQ(third->micros - second->micros, kSecond / 10);
  // Three sprites take 300,000 microseconds in all, counted from the sample at full size.
  EXPECT_EQ(done->micros - full->micros, 3 * kSecond / 10) << "the last frame stays up one frame time too";
  EXPECT_EQ(done->scale, full->scale);
  EXPECT_EQ(shrinking->frame, done->frame + 1) << "shrinking begins with the next one-frame step";
  // The player keeps the last sprite while it shrinks and does not go back to the first.
  EXPECT_EQ(samples.back().sprite, frames[2]);
}

// 1 / scalingSpeed whole seconds between scale steps: only 1 gives a wait.
TEST_F(PlayGifTest, ScalingSpeedSetsTheStepWait) {
  struct Case {
    int scalingSpeed;
    std::uint64_t framesPerStep;
  };
  // In whole numbers 1 / 1 is one second, or 60 frames, while 1 / 10 and 1 / 2 are 0 and give a
  // step every frame. Zero and negative speeds must also step once a frame.
  for (const Case c : {Case{1, 60}, Case{10, 1}, Case{2, 1}, Case{0, 1}, Case{-1, 1}, Case{-5, 1}}) {
    SCOPED_TRACE("scalingSpeed " + std::to_string(c.scalingSpeed));
    makePlayer(c.scalingSpeed, 10);
    rt->advanceFixed();  // start: frame 0 shown, first step wait begins
    // Room for three steps of 60 frames and five spare, as the slowest case needs. The fast cases
    // may finish and remove the player sooner.
    std::vector<Sample> samples = playOut(3 * 60 + 5);
    std::vector<Sample> steps;  // samples at which the scale changed
    float last = 0;
    // Keeps one sample per change of scale, so the distance between two entries is the length of
    // one wait.
    for (const Sample& s : samples)
      if (s.scale != last) {
        steps.push_back(s);
        last = s.scale;
      }
    ASSERT_GE(steps.size(), 3u);
    EXPECT_FLOAT_EQ(steps[0].scale, 0.1f);
    EXPECT_FLOAT_EQ(steps[1].scale, 0.2f);
    // The first sample follows the start frame directly, so front().frame - 1 is the start frame
    // and the first step comes one full wait after it.
    EXPECT_EQ(steps[0].frame, samples.front().frame - 1 + c.framesPerStep);
    EXPECT_EQ(steps[1].frame - steps[0].frame, c.framesPerStep);
    EXPECT_EQ(steps[2].frame - steps[1].frame, c.framesPerStep);
    // With one step a second the player is still growing here. It is destroyed, and a frame run,
    // before the next case makes its own.
    if (player) {
      EXPECT_FLOAT_EQ(playerObject().localScale().y, playerObject().localScale().x);
      EXPECT_EQ(playerObject().localScale().z, 1.0f);
      playerObject().destroy();
      rt->advanceFixed();
    }
  }
}

TEST_F(PlayGifTest, AnObjectAlreadyAtFullSizeDoesNotGrow) {
  // The starting scale of 1.5 is above maxTargetScale, which makePlayer sets to 1.
  makePlayer(10, 10, 1.5f);
  rt->advanceFixed();
  ASSERT_TRUE(player);
  EXPECT_FALSE(gif().canDelete);
  EXPECT_EQ(image().color(), (engine::Color{1, 1, 1, 1}));
  // The scale is left at 1.5 and not pulled down to the maximum.
  EXPECT_EQ(playerObject().localScale().x, 1.5f);
}

// Contact while growing removes the copy in the same frame; at full size it stays.
TEST_F(PlayGifTest, TriggerContactRemovesOnlyWhileGrowing) {
  struct Case {
    const char* label;
    bool atFullSize;
  };
  for (const Case c : {Case{"growing", false}, Case{"full size", true}}) {
    SCOPED_TRACE(c.label);
    engine::log().clearHistory();
    makePlayer(10, 10);
    SceneObject& other = rt->find("Canvas")->createChild("Other");
    // Inactive before it gets its collider, so contact begins only when the test activates it,
    // although both objects sit at the same place.
    other.setActive(false);
    other.add<engine::Collider2D>();
    rt->runFrames(3);  // start, then two steps: scale 0.2
    // At a tenth per frame, 12 more steps take the scale from 0.2 to full size. The sprites need
    // 18 frames after that, so shrinking has not begun.
    if (c.atFullSize) rt->runFrames(12);
    ASSERT_TRUE(player);
    ASSERT_EQ(gif().canDelete, !c.atFullSize);

    other.setActive(true);
    rt->advanceFixed();
    // The contact is logged in both cases. What differs is whether the player is removed.
    EXPECT_TRUE(logged(engine::LogKind::Log, "override"));
    EXPECT_EQ(static_cast<bool>(player), c.atFullSize);
    if (c.atFullSize) {
      playOut();
      EXPECT_FALSE(player) << "it still plays out and removes itself";
    }
    other.destroy();
    rt->advanceFixed();
  }
}

// Data it cannot play: an error, the copy removed in its first frame, nothing else.
TEST_F(PlayGifTest, UnplayableDataRemovesTheCopy) {
  struct Case {
    const char* label;
    bool noFrames;
    float animationSpeed;
  };
  // NaN gets its own case because every ordered comparison with it is false, so a test for speeds
  // of zero or less would let it through.
  const Case cases[] = {{"no frames", true, 10},
                        {"speed 0", false, 0},
                        {"negative speed", false, -4},
                        {"speed NaN", false, std::numeric_limits<float>::quiet_NaN()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case must log its own error, so one left by the case before must not count.
    engine::log().clearHistory();
    PlayGif& p = makePlayer(10, c.animationSpeed);
    // The list is emptied before the player's first frame, so start() already finds it empty.
    if (c.noFrames) p.sprites.clear();
    rt->advanceFixed();
    EXPECT_FALSE(player);
    EXPECT_TRUE(logged(engine::LogKind::Error, "PlayGif"));
  }
}

}  // namespace
