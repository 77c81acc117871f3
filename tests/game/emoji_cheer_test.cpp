// Every wardrobe change of a level cheers with a happy burst from the live emoji
// handler; without a handler the change works as before.
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/ui_image.h"
#include "game/effects/play_gif.h"
#include "game/flow/emoji_handler.h"
#include "level_fixture.h"

namespace {

using engine::SceneObject;
using game::EmojieHandler;

// The target of a pointer the test relies on; throws so a test fails instead of crashing.
template <class T>
T& need(T* p) {
  if (!p) throw std::runtime_error("missing object or component");
  return *p;
}

class EmojiCheerTest : public level_test::LevelTest {
 protected:
  // An emoji layer added to the running level scene.
  EmojieHandler& addHandler(int emojiCount) {
    SceneObject& layer = rt().activeScene()->root().createChild("EmojiLayer");
    SceneObject& player = layer.createChild("EmojiPlayer");
    player.setActive(false);
    player.add<engine::UiImage>();
    player.add<game::PlayGif>();
    EmojieHandler& h = layer.add<EmojieHandler>();
    for (const char* mood : {"happy", "sad"}) {
      game::Emoji e;
      e.sprites.push_back(&frames_.emplace_back(std::string("emoji/") + mood + "/1/0", "", 1, 1));
      (std::string(mood) == "happy" ? h.happyEmojies : h.sadEmojies).push_back(e);
    }
    h.canvas = &layer;
    h.emojiPlayer = &player;
    h.emojiCount = emojiCount;
    layer_ = &layer;
    return h;
  }
  // Emojis spawned so far that are still there (the template is the inactive child).
  int emojis() const {
    int n = 0;
    for (std::size_t i = 0; i < layer_->childCount(); ++i) n += layer_->child(i)->activeSelf() ? 1 : 0;
    return n;
  }

  std::deque<engine::Sprite> frames_;
  SceneObject* layer_ = nullptr;
};

TEST_F(EmojiCheerTest, EveryWardrobeChangeStartsAHappyBurst) {
  game::DressUp& d = loadDressingLevel();
  EmojieHandler& h = addHandler(2);
  int expected = 0;
  for (const char* change : {"NecklaceChange", "DressChange", "TopChange", "LipsStickChange", "SkinToneChange",
                             "ShoesChange", "CrownChange"}) {
    SCOPED_TRACE(change);
    d.call(change, 3);
    expected += 1;  // the first emoji of the burst comes at once
    ASSERT_EQ(emojis(), expected);
    const SceneObject& newest = need(layer_->child(layer_->childCount() - 1));
    EXPECT_EQ(need(newest.get<game::PlayGif>()).sprites, h.happyEmojies[0].sprites);
    EXPECT_GE(newest.position().x, 50);
    EXPECT_GE(newest.position().y, 50);
  }
  rt().runFrames(9);  // 0.15 s: the second emoji of every burst
  EXPECT_EQ(emojis(), 2 * expected);
}

TEST_F(EmojiCheerTest, ChangesWorkWithoutAHandler) {
  game::DressUp& d = loadDressingLevel();
  ASSERT_EQ(EmojieHandler::instance(), nullptr);
  d.NecklaceChange(2);
  rt().runFrames(30);
  EXPECT_TRUE(level_test::shown(d.Necklace));

  // A handler that has gone away cheers no more.
  EmojieHandler& h = addHandler(1);
  h.object().destroy();
  rt().advanceFixed();
  ASSERT_EQ(EmojieHandler::instance(), nullptr);
  d.ShoesChange(1);
  rt().runFrames(30);
  EXPECT_TRUE(level_test::shown(d.Shoes));
}

}  // namespace
