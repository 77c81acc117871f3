// The emoji spawner: where, how many, how far apart, which frames, and the test keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "game/effects/play_gif.h"
#include "game/flow/emoji_handler.h"
#include "support/test_runtime.h"

namespace {

using engine::SceneObject;
using game::EmojieHandler;
using game::EmojiType;

// The target of a pointer the test relies on; throws so a test fails instead of crashing.
template <class T>
T& need(T* p) {
  // Throwing ends just the current test, where following a null pointer would bring down the whole
  // run.
  if (!p) throw std::runtime_error("missing object or component");
  return *p;
}

constexpr float kBounds = 300;
// Kept away from the origin, so a spawn that ignored the centre would show up as a wrong offset.
constexpr engine::Vec3 kCentre{100, -200, 0};
constexpr float kSlack = 1e-3f;  // world -> local -> world rounding of the spawn position

// One spawned emoji as it was first seen.
struct Spawn {
  // Kept instead of a pointer, so a test can find the same clone again among the layer's children.
  engine::Handle handle;
  std::int64_t micros;
  engine::Vec3 offset;  // from the centre
  std::vector<const engine::Sprite*> frames;
};

// A canvas with an emoji layer (the spawn parent, moved off the origin so world and
// local positions differ), an inactive player template and the handler.
class EmojiScene {
 public:
  // The seed fixes the random positions and choices, so a failing test fails the same way on every
  // run.
  explicit EmojiScene(std::uint64_t seed) : rt_("emoji-handler", seed) {
    rt_.load("Emoji", [this](engine::Scene& s, engine::Runtime&) { build(s); });
  }

  engine::Runtime& rt() { return *rt_; }
  EmojieHandler& handler() { return *handler_; }
  SceneObject& layer() { return *layer_; }
  const std::vector<game::Emoji>& pool(EmojiType t) const {
    // Whatever is neither Happy nor Sad falls through to the angry pool, so pass only the three
    // real moods.
    return t == EmojiType::Happy ? handler_->happyEmojies : t == EmojiType::Sad ? handler_->sadEmojies : handler_->angryEmojies;
  }

  // Emojis that appeared since the last call (active clones under the layer).
  std::vector<Spawn> newSpawns() {
    std::vector<Spawn> out;
    for (std::size_t i = 0; i < layer_->childCount(); ++i) {
      SceneObject& c = *layer_->child(i);
      // Inactive children are skipped before they are recorded, so the template never counts and
      // an object that becomes active later is still noticed. insert() reports false for a known
      // handle, which makes each emoji appear once. Comparing index and generation together keeps
      // a new object under a reused index from being taken for the old one.
      if (!c.activeSelf() || !seen_.insert({c.handle().index, c.handle().generation}).second) continue;
      // The position is in world coordinates, like the centre, so the layer's own shift does not
      // enter the offset.
      out.push_back({c.handle(), rt_->clock().scaledMicros(), c.position() - kCentre, need(c.get<game::PlayGif>()).sprites});
    }
    return out;
  }
  // Runs `frames` frames, collecting every spawn.
  std::vector<Spawn> run(int frames) {
    // Collects first what the call under test spawned at once. Starting with a frame would stamp
    // those emojis one step late and break the spacing checks.
    std::vector<Spawn> all = newSpawns();
    for (int n = 0; n < frames; ++n) {
      rt_->advanceFixed();
      // Looking after every step gives each spawn the time of the frame in which it appeared.
      for (Spawn& s : newSpawns()) all.push_back(s);
    }
    return all;
  }

 private:
  void build(engine::Scene& s) {
    SceneObject& canvas = s.root().createChild("Canvas");
    canvas.add<engine::Canvas>();
    SceneObject& layer = canvas.createChild("EmojiLayer");
    layer.setLocalPosition({-40, 30, 0});
    SceneObject& player = layer.createChild("EmojiPlayer");
    player.setActive(false);
    player.setLocalScale({0, 0, 1});
    // The template is turned on purpose: a clone that merely copied it would keep the 25 degrees,
    // and the test for unrotated clones would notice.
    player.setLocalEulerAngles({0, 0, 25});
    player.add<engine::UiImage>();
    game::PlayGif& gif = player.add<game::PlayGif>();
    // Points at the template itself, so a clone has to redirect this reference to its own object.
    gif.rectTransform = &player;
    gif.image = player.get<engine::UiImage>();

    EmojieHandler& h = canvas.createChild("Emojis").add<EmojieHandler>();
    // Each mood gets three emojis of two frames. No sprite is shared between moods, so the frames
    // of a clone tell which pool it was drawn from.
    for (auto [pool, mood] : {std::pair{&EmojieHandler::happyEmojies, "happy"}, {&EmojieHandler::sadEmojies, "sad"},
                              {&EmojieHandler::angryEmojies, "angry"}})
      for (int k = 1; k <= 3; ++k) {
        game::Emoji e;
        for (int f = 0; f < 2; ++f)
          e.sprites.push_back(&sprites_.emplace_back(std::string("emoji/") + mood + "/" + std::to_string(k) + "/" +
                                                         std::to_string(f), "", 1, 1));
        (h.*pool).push_back(e);
      }
    h.centerPoint = kCentre;
    h.boundsFromCenter = kBounds;
    h.canvas = &layer;
    h.emojiPlayer = &player;
    h.playgif = &gif;
    handler_ = &h;
    layer_ = &layer;
  }

  testing_support::TestRuntime rt_;
  // The emojis hold the addresses of these sprites. A deque keeps its elements in place when it
  // grows at the end, while a vector would move them and leave the pointers dangling.
  std::deque<engine::Sprite> sprites_;
  EmojieHandler* handler_ = nullptr;
  SceneObject* layer_ = nullptr;
  std::set<std::pair<std::uint32_t, std::uint32_t>> seen_;
};

bool inPool(const std::vector<const engine::Sprite*>& frames, const std::vector<game::Emoji>& pool) {
  // Compares sprite addresses in order, so the complete frame list of one emoji has to match, not
  // just a single frame.
  return std::any_of(pool.begin(), pool.end(), [&](const game::Emoji& e) { return e.sprites == frames; });
}

// Offsets over closed intervals: happy up and to the right, sad and angry all around.
TEST(EmojieHandler, SpawnOffsetsPerMoodOverManySeeds) {
  struct Case {
    EmojiType type;
    float dxMin, dxMax, dyMin, dyMax;
  };
  // With bounds of 300, happy emojis land 50 to 300 to the right and 50 to 150 up; the upward
  // range ends at half the bounds. The other two moods may land up to 300 away in either direction
  // on both axes.
  const Case cases[] = {{EmojiType::Happy, 50, kBounds, 50, kBounds / 2},
                        {EmojiType::Sad, -kBounds, kBounds, -kBounds, kBounds},
                        {EmojiType::Angry, -kBounds, kBounds, -kBounds, kBounds}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mood " + std::to_string(static_cast<int>(c.type)));
    // Each extreme starts at the opposite end, so the first draws replace it.
    float lowX = kBounds, highX = -kBounds, lowY = kBounds, highY = -kBounds;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      EmojiScene scene(seed);
      for (int call = 0; call < 5; ++call) {
        scene.handler().ShowEmojies(c.type, 1);
        // newSpawns() remembers the earlier calls, so five calls in one scene still return one
        // emoji each.
        const std::vector<Spawn> spawns = scene.newSpawns();  // the first emoji comes at once
        ASSERT_EQ(spawns.size(), 1u) << "seed " << seed;
        const Spawn& s = spawns[0];
        EXPECT_GE(s.offset.x, c.dxMin - kSlack);
        EXPECT_LE(s.offset.x, c.dxMax + kSlack);
        EXPECT_GE(s.offset.y, c.dyMin - kSlack);
        EXPECT_LE(s.offset.y, c.dyMax + kSlack);
        EXPECT_TRUE(inPool(s.frames, scene.pool(c.type))) << "frames from the mood's own pool";
        lowX = std::min(lowX, s.offset.x), highX = std::max(highX, s.offset.x);
        lowY = std::min(lowY, s.offset.y), highY = std::max(highY, s.offset.y);
      }
    }
    // 200 draws spread over most of each interval.
    const float spanX = c.dxMax - c.dxMin, spanY = c.dyMax - c.dyMin;
    // The draws must reach the outer quarter on every side, which catches a range that is too
    // narrow. For the happy x range of 50 to 300, the lowest has to be under 112.5 and the highest
    // above 237.5.
    EXPECT_LT(lowX, c.dxMin + spanX / 4);
    EXPECT_GT(highX, c.dxMax - spanX / 4);
    EXPECT_LT(lowY, c.dyMin + spanY / 4);
    EXPECT_GT(highY, c.dyMax - spanY / 4);
  }
}

TEST(EmojieHandler, HappyMoodSpawnsEmojiCountAboveRightOfTheCentre) {
  EmojiScene scene(3);
  scene.rt().advanceFixed();
  scene.handler().HappyMood();
  std::vector<Spawn> spawns = scene.run(60);
  // emojiCount has not been set yet, so this also pins its default of one emoji per mood call.
  ASSERT_EQ(spawns.size(), 1u);
  EXPECT_GE(spawns[0].offset.x, 50);
  EXPECT_GE(spawns[0].offset.y, 50);

  scene.handler().emojiCount = 3;
  // Goes through the lookup by name, which has to reach the same method as the direct call above
  // and use the new count.
  scene.handler().call("HappyMood");
  EXPECT_EQ(scene.run(60).size(), 3u);
}

TEST(EmojieHandler, ClonesAreActiveUnrotatedAndTheTemplateStaysInactive) {
  EmojiScene scene(5);
  scene.rt().advanceFixed();
  scene.handler().ShowEmojies(EmojiType::Sad, 1);
  const std::vector<Spawn> spawns = scene.newSpawns();
  ASSERT_EQ(spawns.size(), 1u);
  SceneObject* clone = nullptr;
  // The layer also holds the template, so the clone is picked out by its handle and not by its
  // place among the children.
  for (std::size_t i = 0; i < scene.layer().childCount(); ++i)
    if (scene.layer().child(i)->handle() == spawns[0].handle) clone = scene.layer().child(i);
  ASSERT_NE(clone, nullptr);
  EXPECT_TRUE(clone->activeInHierarchy());
  EXPECT_EQ(clone->localEulerAngles(), (engine::Vec3{0, 0, 0}));
  EXPECT_EQ(clone->position().z, 0.0f);
  EXPECT_EQ(need(clone->get<game::PlayGif>()).rectTransform.get(), clone) << "references point into the copy";
  EXPECT_FALSE(need(scene.handler().emojiPlayer.get()).activeSelf());
}

// Spawns one after another, 0.15 s apart (0.25 s for angry); bad requests spawn nothing.
TEST(EmojieHandler, SpawnCountAndSpacing) {
  struct Case {
    int type;
    int count;
    std::size_t spawned;
    std::int64_t gapMicros;
  };
  // Type 2 is the slow mood: three emojis come at 0, 250,000 and 500,000 microseconds. Types -1, 3
  // and 5 lie outside the moods, and counts of 0 and -2 ask for nothing, so these rows expect no
  // spawn at all.
  const Case cases[] = {{2, 3, 3, 250'000}, {0, 3, 3, 150'000}, {1, 2, 2, 150'000}, {5, 3, 0, 0},
                        {-1, 3, 0, 0},      {3, 1, 0, 0},       {0, 0, 0, 0},       {1, -2, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("ShowEmojies(" + std::to_string(c.type) + ", " + std::to_string(c.count) + ")");
    EmojiScene scene(11);
    scene.rt().advanceFixed();
    // Taken after the first step and before the call, so the first emoji of a burst has to show a
    // difference of exactly zero.
    const std::int64_t t0 = scene.rt().clock().scaledMicros();
    scene.handler().ShowEmojies(static_cast<EmojiType>(c.type), c.count);
    // 90 frames are 1.5 seconds, well past the last expected emoji at 0.5 seconds, so one too many
    // would be caught as well.
    const std::vector<Spawn> spawns = scene.run(90);
    ASSERT_EQ(spawns.size(), c.spawned);
    // The gaps of 0.15 and 0.25 seconds are 9 and 15 whole frames, which is why the times can be
    // compared exactly. Each is measured from the call, so a delay cannot build up unseen from one
    // emoji to the next.
    for (std::size_t k = 0; k < spawns.size(); ++k)
      EXPECT_EQ(spawns[k].micros - t0, static_cast<std::int64_t>(k) * c.gapMicros) << "emoji " << k;
  }
}

TEST(EmojieHandler, CallsRunSideBySide) {
  EmojiScene scene(2);
  scene.rt().advanceFixed();
  scene.handler().ShowEmojies(EmojiType::Happy, 2);
  scene.handler().ShowEmojies(EmojiType::Angry, 2);
  const std::vector<Spawn> first = scene.newSpawns();
  // Both first emojis are there before any frame has run, in the order of the calls. The second
  // call neither replaces the first nor waits for it.
  ASSERT_EQ(first.size(), 2u);
  EXPECT_TRUE(inPool(first[0].frames, scene.pool(EmojiType::Happy)));
  EXPECT_TRUE(inPool(first[1].frames, scene.pool(EmojiType::Angry)));
  // Half a second covers the second happy emoji at 0.15 seconds and the second angry one at 0.25.
  EXPECT_EQ(scene.run(30).size(), 2u);
}

TEST(EmojieHandler, TestKeysSpawnTheirMood) {
  struct Case {
    const char* key;
    EmojiType type;
  };
  for (const Case c : {Case{"space", EmojiType::Sad}, Case{"a", EmojiType::Happy}, Case{"s", EmojiType::Angry}}) {
    SCOPED_TRACE(c.key);
    EmojiScene scene(4);
    scene.handler().emojiCount = 2;
    scene.rt().advanceFixed();
    scene.rt().input().queueKeyPress(c.key);
    const std::vector<Spawn> spawns = scene.run(40);
    // Exactly one burst of two: a single key press must not start another burst in the following
    // frames.
    ASSERT_EQ(spawns.size(), 2u);
    for (const Spawn& s : spawns) EXPECT_TRUE(inPool(s.frames, scene.pool(c.type)));
  }
}

TEST(EmojieHandler, MissingSceneDataSpawnsNothing) {
  struct Case {
    const char* label;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*breakIt)(EmojieHandler&);
  };
  const Case cases[] = {
      {"empty pool", [](EmojieHandler& h) { h.happyEmojies.clear(); }},
      {"no template", [](EmojieHandler& h) { h.emojiPlayer = nullptr; }},
      {"no canvas", [](EmojieHandler& h) { h.canvas = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EmojiScene scene(8);
    scene.rt().advanceFixed();
    // The data is taken away only after the handler has started with a complete scene, so the
    // spawn call itself has to cope with the gap.
    c.breakIt(scene.handler());
    scene.handler().ShowEmojies(EmojiType::Happy, 3);
    EXPECT_TRUE(scene.run(60).empty());
  }
}

TEST(EmojieHandler, InstanceIsTheLiveHandler) {
  EmojiScene scene(1);
  ASSERT_EQ(EmojieHandler::instance(), &scene.handler());
  scene.handler().object().destroy();
  // The step after destroy() completes the removal, and from then on instance() must give null
  // instead of the old address.
  scene.rt().advanceFixed();
  EXPECT_EQ(EmojieHandler::instance(), nullptr);
}

}  // namespace
