// The shipped event scenes: each carries the locking controller of its event, its
// category pairs line up (overlay i is the child of item button i), locked items
// start locked, and every lock asks its own event's controller for a price.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/scene/file_scene_source.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/level/dress_up.h"
#include "game/locking/locking_controller.h"
#include "support/scene_fixture.h"
#include "support/test_runtime.h"

namespace {

using engine::SceneObject;
using game::LockingController;

// Builds each shipped event scene from the content folders and checks its wiring without playing
// it. A table row gives the scene, its event number and the level that should follow, and the test
// walks from the level object to its locking controller, then through each category to the item
// buttons, lock overlays and price tags. The event number ties these together, as it determines
// both the controller's type name and the prefix of the overlay names.
struct EventScene {
  const char* scene;
  // Free-mode and Multi- scenes of one event share this number, and with it the controller type
  // and the key prefix.
  int event;
  // An empty string is a real expectation, namely that NextLevel is empty at the end of the chain;
  // nullptr skips the check altogether.
  const char* nextLevel;  // nullptr: a challenge level, which has none
};

// The free-mode chain runs through the events in order ("International Celebrity" leads into the first).
const EventScene kScenes[] = {
    {"HighSchoolDressEvent", 1, "HighSchoolCasualEvent"},
    {"HighSchoolCasualEvent", 2, "BeachEvent"},
    {"BeachEvent", 3, "PromNightEvent"},
    {"PromNightEvent", 4, "WinterGalaEvent"},
    {"WinterGalaEvent", 5, "GardenPartyEvent"},
    {"GardenPartyEvent", 6, "RoyalBallEvent"},
    {"RoyalBallEvent", 7, "FashionWeekEvent"},
    {"FashionWeekEvent", 8, ""},
    {"Multi-HighSchoolDressEvent", 1, nullptr},
    {"Multi-HighSchoolCasualEvent", 2, nullptr},
    {"Multi-BeachEvent", 3, nullptr},
};

class LockingScenesTest : public ::testing::Test {
 protected:
  LockingScenesTest() {
    engine::RuntimeOptions o;
    // A fresh data directory keeps values stored by earlier runs out of the scenes.
    o.dataDir = testing_support::freshDataDir("locking-scenes");
    o.contentDirs = testing_support::shippedContentDirs();
    o.logToFile = false;
    rt_ = std::make_unique<engine::Runtime>(o);
  }
  std::unique_ptr<engine::Runtime> rt_;
  engine::FileSceneSource source_;
};

TEST_F(LockingScenesTest, EveryEventSceneHasConsistentLocksForItsOwnController) {
  for (const EventScene& s : kScenes) {
    SCOPED_TRACE(s.scene);
    // The scene is local to one pass of the loop, so it is destroyed before the next one is built
    // and before the runtime it points to.
    engine::Scene scene(s.scene, 0, rt_.get());
    ASSERT_NO_THROW(source_.build(scene, *rt_));
    SceneObject* level = scene.find("Level");
    ASSERT_NE(level, nullptr);
    // The lookup is by base class and would accept any event's controller, which is why the type
    // name is compared next.
    auto* locking = level->get<LockingController>();
    ASSERT_NE(locking, nullptr);
    EXPECT_EQ(locking->type().name, "Locking" + std::to_string(s.event));
    if (s.nextLevel) {
      const game::DressUp* dressUp = level->get<game::DressUp>();
      ASSERT_NE(dressUp, nullptr);
      EXPECT_EQ(dressUp->NextLevel, s.nextLevel);
    }
    // The panels must start closed, since they open only in answer to a player's action.
    for (SceneObject* panel : {locking->NeedMoreCoinsPanel.get(), locking->UnlockPanel.get(), locking->UnlockMakeUpPanel.get()}) {
      ASSERT_NE(panel, nullptr);
      EXPECT_FALSE(panel->activeSelf());
    }
    ASSERT_NE(locking->unlockAccess.get(), nullptr);
    ASSERT_NE(locking->unlockAccess->parent(), nullptr);
    // A purchase closes the grandparent of unlockAccess, so the object needs two levels above it.
    EXPECT_NE(locking->unlockAccess->parent()->parent(), nullptr);

    std::set<std::string> keys;
    for (const game::locking::CategoryEntry& entry : locking->event().categories) {
      SCOPED_TRACE(entry.overlaysField);
      const auto& items = locking->items(entry.category);
      const auto& overlays = locking->overlays(entry.category);
      EXPECT_FALSE(overlays.empty()) << "every category of the event has locked items";
      // Must stop the test on a mismatch, because the loop below reads both lists with the same
      // index.
      ASSERT_EQ(items.size(), overlays.size());
      for (std::size_t i = 0; i < overlays.size(); ++i) {
        SceneObject* item = items[i].get();
        SceneObject* overlay = overlays[i].get();
        ASSERT_NE(item, nullptr);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->parent(), item);
        EXPECT_TRUE(overlay->activeSelf());
        const engine::Button* itemButton = item->get<engine::Button>();
        ASSERT_NE(itemButton, nullptr);
        EXPECT_FALSE(itemButton->enabled()) << item->name() << " starts locked";
        // The overlay's name is also the key under which a purchase is stored. The names are
        // collected here so that their prefix can be checked once per scene; in event 3 each must
        // begin with Lock3.
        keys.insert(overlay->name());

        const engine::Button* lock = overlay->get<engine::Button>();
        ASSERT_NE(lock, nullptr);
        // Exactly one binding is required before the first one is read.
        ASSERT_EQ(lock->onClick.size(), 1u);
        const engine::Binding& press = lock->onClick[0];
        EXPECT_EQ(press.target.get(), level);
        EXPECT_EQ(press.behaviour, locking->type().name);
        EXPECT_EQ(press.operation, "LockedItems");
        // Checked first because std::get<int> throws if the argument holds another type.
        ASSERT_TRUE(std::holds_alternative<int>(press.arg));
        const int price = std::get<int>(press.arg);
        EXPECT_GT(price, 0);
        const SceneObject* amount = overlay->find("Price/Amount");
        // Looks for the text only if the tag object exists, so a missing object ends in the
        // assertion below and not in a null access.
        const engine::Text* tag = amount ? amount->get<engine::Text>() : nullptr;
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->text(), std::to_string(price)) << "the tag shows the price charged";
      }
    }
    // Keys carry the event number: events never share an unlock by accident.
    for (const std::string& key : keys) EXPECT_EQ(key.rfind("Lock" + std::to_string(s.event), 0), 0u) << key;
  }
}

}  // namespace
