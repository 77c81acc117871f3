// The shipped EmojiLayer template placed under a level canvas, and emoji lists in
// scene data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/resources/resources.h"
#include "engine/runtime_setup.h"
#include "engine/scene/file_scene_source.h"
#include "engine/ui/ui_image.h"
#include "game/effects/play_gif.h"
#include "game/flow/emoji_handler.h"
#include "support/scene_fixture.h"
#include "support/test_runtime.h"

namespace {

using engine::SceneObject;
using game::EmojieHandler;

// The target of a pointer the test relies on; throws so a test fails instead of crashing.
template <class T>
T& need(T* p) {
  if (!p) throw std::runtime_error("missing object or component");
  return *p;
}

// Each test gets a runtime of its own, built on a scratch content folder that holds just the probe
// scene. The shipped content folders are listed beside it, so the EmojiLayer under test is the
// template the game uses, with only its center, bounds and count chosen here.
class EmojiLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenes_ = testing_support::freshDataDir("emoji-layer-scenes");
    std::filesystem::create_directories(scenes_ / "scenes");
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the runtime reads it.
    std::ofstream(scenes_ / "scenes" / "EmojiProbe.json") << R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Wardrobe", "size": [1080, 1920]},
        {"use": "EmojiLayer", "with": {"center": [20, 250], "bounds": 200, "count": 2}}]}]})";
    engine::RuntimeOptions o;
    o.dataDir = testing_support::freshDataDir("emoji-layer-data");
    o.contentDirs = {scenes_};
    for (const auto& dir : testing_support::shippedContentDirs()) o.contentDirs.push_back(dir);
    o.logToFile = false;
    rt_ = std::make_unique<engine::Runtime>(o);
    engine::installStandardSystems(*rt_);
    // The source is given no path, so the scene name has to match the stem of the JSON file
    // written above.
    rt_->scenes().add("EmojiProbe", std::make_shared<engine::FileSceneSource>());
    // A fatal failure here makes GoogleTest skip the test body, so the tests never run against a
    // scene that did not load. TearDown still runs.
    ASSERT_TRUE(rt_->loadSceneNow("EmojiProbe"));
    rt_->advanceFixed();
  }
  void TearDown() override {
    // The runtime goes before the folder, so nothing is still using the scene files when they are
    // deleted.
    rt_.reset();
    std::filesystem::remove_all(scenes_);
  }

  std::filesystem::path scenes_;
  std::unique_ptr<engine::Runtime> rt_;
};

TEST_F(EmojiLayerTest, HandlerGetsThreePoolsAndAnInactivePlayer) {
  EmojieHandler* h = EmojieHandler::instance();
  ASSERT_NE(h, nullptr);
  SceneObject* layer = rt_->find("Canvas/EmojiLayer");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(&h->object(), layer);
  EXPECT_EQ(h->canvas.get(), layer);
  // The template was given two numbers, [20, 250]; z comes out as 0.
  EXPECT_EQ(h->centerPoint, (engine::Vec3{20, 250, 0}));
  EXPECT_EQ(h->boundsFromCenter, 200.0f);
  EXPECT_EQ(h->emojiCount, 2);

  struct Pool {
    const char* mood;
    const std::vector<game::Emoji>* emojis;
  };
  for (const Pool p : {Pool{"happy", &h->happyEmojies}, Pool{"sad", &h->sadEmojies}, Pool{"angry", &h->angryEmojies}}) {
    SCOPED_TRACE(p.mood);
    // Fatal, because the loop below indexes three entries and would read past the end of a shorter
    // pool.
    ASSERT_EQ(p.emojis->size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
      ASSERT_EQ((*p.emojis)[k].sprites.size(), 4u);
      // Emoji folders count from 1 and frames from 0: in the sad pool, k = 1 and f = 3 must be
      // "emoji/sad/2/3".
      for (std::size_t f = 0; f < 4; ++f)
        EXPECT_EQ((*p.emojis)[k].sprites[f]->path(),
                  std::string("emoji/") + p.mood + "/" + std::to_string(k + 1) + "/" + std::to_string(f));
    }
  }

  SceneObject* player = h->emojiPlayer.get();
  ASSERT_NE(player, nullptr);
  // The player's own flag is checked, so an inactive parent could not make this pass.
  EXPECT_FALSE(player->activeSelf());
  EXPECT_EQ(&need(h->playgif.get()).object(), player);
  EXPECT_FALSE(need(player->get<engine::UiImage>()).raycastTarget) << "emojis must not swallow taps through their image";
}

// Every mood plays out on the shipped data and leaves nothing behind.
TEST_F(EmojiLayerTest, EveryMoodPlaysOutAndCleansUp) {
  EmojieHandler& h = *EmojieHandler::instance();
  SceneObject& layer = h.object();
  // The count is compared with this baseline, not with a fixed number, because the layer may have
  // children of its own before a mood starts.
  const std::size_t before = layer.childCount();
  for (const char* mood : {"HappyMood", "SadMood", "AngryMood"}) {
    SCOPED_TRACE(mood);
    h.call(mood);
    // Checking after two frames proves that something was spawned; without it, a mood that did
    // nothing would pass the cleanup check below.
    rt_->runFrames(2);
    EXPECT_GT(layer.childCount(), before);
    rt_->runSeconds(3.0);
    EXPECT_EQ(layer.childCount(), before);
  }
}

// Emoji lists in scene data: {"sprites": [...]} objects, checked like any field.
TEST(EmojiField, SceneDataErrors) {
  struct Case {
    const char* list;
    const char* error;  // empty: loads
  };
  // The rows cover, in order, a valid list, an unknown key, a missing key, an element that is not
  // an object, and a sprite that does not exist. Only "e/1" and "e/2" are registered below, which
  // is what makes "e/missing" fail.
  const Case cases[] = {
      {R"([{"sprites": ["e/1", "e/2"], "_note": "two frames"}])", ""},
      {R"([{"sprite": ["e/1"]}])", "an emoji has only \"sprites\", not \"sprite\""},
      {R"([{}])", "an emoji needs \"sprites\""},
      {R"(["e/1"])", "element 0"},
      {R"([{"sprites": ["e/missing"]}])", "missing sprite \"e/missing\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    testing_support::SceneContent content("emoji-field");
    content.sprite("e/1");
    content.sprite("e/2");
    content.scene("S", std::string(R"([{"name": "H", "components": [{"type": "EmojieHandler", "sadEmojies": )") +
                           c.list + "}]}]");
    const std::string error = content.buildError("S");
    if (*c.error == 0) {
      ASSERT_EQ(error, "");
      const EmojieHandler& h = need(need(content.built().root().find("H")).get<EmojieHandler>());
      ASSERT_EQ(h.sadEmojies.size(), 1u);
      // Reading the field back through the type gives the sprites alone: "_note" was accepted on
      // load but is not part of the value.
      EXPECT_EQ(need(h.type().field("sadEmojies")).get(h).dump(), R"([{"sprites":["e/1","e/2"]}])");
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      // The message must also name the field, so that whoever edits the scene can tell which list
      // is wrong.
      EXPECT_NE(error.find("sadEmojies"), std::string::npos) << error;
    }
  }
}

}  // namespace
