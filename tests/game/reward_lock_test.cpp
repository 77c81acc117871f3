// The advert-opened item lock: its three kinds across visits and launches, the
// count it shows, advert closed early, no network, and failures handed on.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/physics/collider_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/ads/destroyable_rewarded_ad_caller.h"
#include "game/capture/general_script.h"
#include "reward_hooks_fixture.h"

namespace reward_test {
namespace {

using game::DestroyableRewardedAdCaller_CB;
using game::RewardedVideoType;

enum class ItemControl { Button, Collider, None };

struct LockScene {
  RewardedVideoType type = RewardedVideoType::TempUnlock;
  int required = 0;
  ItemControl control = ItemControl::Button;
  bool withText = true;
};

// An item with its control and, as its child, the lock "ItemLock" with a count text.
Builder lockScene(LockScene s) {
  return [s](engine::SceneObject& root, engine::Runtime&) {
    engine::SceneObject& item = root.createChild("Item");
    if (s.control == ItemControl::Button) item.add<engine::Button>();
    if (s.control == ItemControl::Collider) item.add<engine::Collider2D>();
    engine::SceneObject& lock = item.createChild("ItemLock");
    auto& text = lock.createChild("Count").add<engine::Text>();
    auto& caller = lock.add<DestroyableRewardedAdCaller_CB>();
    caller.rewardedVideoType = s.type;
    caller.unLockOnVideoCount = s.required;
    if (s.withText) caller.textToShowCount = &text;
  };
}

class RewardLockTest : public RewardHooksFixture {
 protected:
  engine::SceneObject& item() {
    engine::SceneObject* o = rt->find("Item");
    if (!o) throw std::runtime_error("no Item");
    return *o;
  }
  DestroyableRewardedAdCaller_CB* lock() {
    engine::SceneObject* o = rt->find("Item/ItemLock");
    return o && !o->destroyRequested() ? o->get<DestroyableRewardedAdCaller_CB>() : nullptr;
  }
  // The item reacts: its control is on (an item without one always reacts).
  bool itemUsable() {
    if (auto* b = item().get<engine::Button>()) return b->enabled();
    if (auto* c = item().get<engine::Collider2D>()) return c->enabled();
    return true;
  }
  std::string countText() {
    engine::SceneObject* o = rt->find("Item/ItemLock/Count");
    engine::Text* t = o ? o->get<engine::Text>() : nullptr;
    return t ? t->text() : "(no count text)";
  }
  void tapLock() {
    DestroyableRewardedAdCaller_CB* l = lock();
    if (!l) throw std::runtime_error("no lock to tap");
    l->CallRewardedVideo();
  }
};

// One visit of the scene: what the player finds, then what the advert does.
enum class Advert { Watched, ClosedEarly, NotAsked };
struct Visit {
  bool restartApp;    // the app is started again before this visit
  bool lockedOnEntry; // the lock is there and the item does not react
  const char* count;  // what the lock shows on entry (nullptr: not checked)
  Advert advert;
  int storedAfter;    // the stored value under the lock's name afterwards
};
struct LockCase {
  const char* name;
  RewardedVideoType type;
  int required;
  std::vector<Visit> visits;
};

TEST_F(RewardLockTest, ThreeKindsAcrossVisitsAndLaunches) {
  const LockCase cases[] = {
      {"temp: back on every visit, nothing stored", RewardedVideoType::TempUnlock, 0,
       {{false, true, "0/0", Advert::Watched, 0}, {false, true, nullptr, Advert::Watched, 0}, {true, true, nullptr, Advert::NotAsked, 0}}},
      {"permanent: gone for good, also after a restart", RewardedVideoType::PremanentUnlock, 0,
       {{false, true, nullptr, Advert::ClosedEarly, 0}, {false, true, nullptr, Advert::Watched, 1},
        {false, false, nullptr, Advert::NotAsked, 1}, {true, false, nullptr, Advert::NotAsked, 1}}},
      {"three adverts: usable after each, for good after the third", RewardedVideoType::VideoCountUnlock, 3,
       {{false, true, "0/3", Advert::Watched, 1}, {false, true, "1/3", Advert::ClosedEarly, 1},
        {false, true, "1/3", Advert::Watched, 2}, {true, true, "2/3", Advert::Watched, 3},
        // from now on every visit applies the reward at once, adding one each time
        {false, false, nullptr, Advert::NotAsked, 4}, {true, false, nullptr, Advert::NotAsked, 5}}},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.name);
    dataDir.clear();
    launch(lockScene({c.type, c.required}));
    std::size_t n = 0;
    for (const Visit& v : c.visits) {
      SCOPED_TRACE("visit " + std::to_string(++n));
      if (v.restartApp) {
        launch(lockScene({c.type, c.required}));
      } else if (n > 1) {
        visit();
      }
      if (v.count) {
        EXPECT_EQ(countText(), v.count);
      }
      EXPECT_EQ(lock() != nullptr, v.lockedOnEntry);
      EXPECT_EQ(itemUsable(), !v.lockedOnEntry);
      if (v.advert != Advert::NotAsked) {
        ASSERT_NE(lock(), nullptr);
        tapLock();
        EXPECT_EQ(services::AnalyticsManager::PlacementName(*rt), "SubGrid_ItemUnlock");
        EXPECT_EQ(lock() != nullptr, true) << "nothing is given before the advert ends";
        if (v.advert == Advert::Watched) watchAdvert();
        else closeAdvertEarly();
        const bool rewarded = v.advert == Advert::Watched;
        EXPECT_EQ(lock() == nullptr, rewarded);
        EXPECT_EQ(itemUsable(), rewarded);
      }
      EXPECT_EQ(rt->prefs().getInt("ItemLock"), v.storedAfter);
    }
  }
}

// A count the save holds at the int limits or below 0: the lock shows it, and the
// count a reward adds stops at the limit.
TEST_F(RewardLockTest, TheAdvertCountAtTheIntLimits) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  struct Case {
    int stored;
    const char* count;  // shown on entry (nullptr: the lock is gone at once, with its text)
    bool lockedOnEntry;
    int storedAfter;  // after the entry and, when locked, a watched advert
  };
  const Case cases[] = {{kMax, nullptr, false, kMax}, {kMin, "-2147483648/3", true, kMin + 1}, {-1, "-1/3", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    dataDir.clear();
    launch(lockScene({RewardedVideoType::VideoCountUnlock, 3}), [&](engine::Runtime& r) { r.prefs().setInt("ItemLock", c.stored); });
    if (c.count) {
      EXPECT_EQ(countText(), c.count);
    }
    EXPECT_EQ(lock() != nullptr, c.lockedOnEntry);
    if (c.lockedOnEntry) {
      tapLock();
      watchAdvert();
      EXPECT_EQ(lock(), nullptr);
    }
    EXPECT_EQ(rt->prefs().getInt("ItemLock"), c.storedAfter);
  }
}

TEST_F(RewardLockTest, WithoutNetworkTheLockSaysSoAndAsksForNoAdvert) {
  launch(lockScene({RewardedVideoType::PremanentUnlock, 0}));
  device->setNetworkReachable(false);
  tapLock();
  ASSERT_FALSE(device->toasts().empty());
  EXPECT_EQ(device->toasts().back().text, "No, Network Available");
  EXPECT_TRUE(device->toasts().back().longDuration);
  EXPECT_FALSE(svc().screen().up);
  EXPECT_FALSE(static_cast<bool>(ads->OnRewardComplete));
  ASSERT_NE(lock(), nullptr);
  lock()->RewardedVideoFailed();
  EXPECT_EQ(device->toasts().back().text, "Rewarded Video Ad Failed");
  EXPECT_NE(lock(), nullptr);
}

TEST_F(RewardLockTest, ItemControlIsTheColliderFirstAndALockWithoutControlStillGoes) {
  launch(lockScene({RewardedVideoType::TempUnlock, 0, ItemControl::Collider}));
  ASSERT_EQ(item().get<engine::Button>(), nullptr);
  EXPECT_FALSE(itemUsable());
  tapLock();
  watchAdvert();
  EXPECT_TRUE(itemUsable());

  dataDir.clear();
  launch(lockScene({RewardedVideoType::TempUnlock, 0, ItemControl::None}));
  ASSERT_NE(lock(), nullptr);
  tapLock();
  watchAdvert();
  EXPECT_EQ(lock(), nullptr);
}

TEST_F(RewardLockTest, AFailureWhileEnablingGoesToTheExceptionHooksAndPlayGoesOn) {
  // No count text: the enabling step fails after switching the item off. The
  // capture service comes first, so it is live when the lock is enabled.
  launch([](engine::SceneObject& root, engine::Runtime& r) {
    root.createChild("FailureHooks").add<game::GeneralScript>();
    lockScene({RewardedVideoType::VideoCountUnlock, 2, ItemControl::Button, false})(root, r);
  });
  const auto* hooks = rt->find("FailureHooks")->get<game::GeneralScript>();
  ASSERT_NE(hooks, nullptr);
  EXPECT_EQ(hooks->caughtFailures, 1);
  EXPECT_EQ(hooks->lastCaughtFailureContext, "function not set");
  EXPECT_EQ(hooks->lastCaughtFailure, "DestroyableRewardedAdCaller_CB on Item/ItemLock: textToShowCount is not set");
  EXPECT_FALSE(itemUsable());
  // The lock still works: the advert opens the item and counts.
  tapLock();
  watchAdvert();
  EXPECT_TRUE(itemUsable());
  EXPECT_EQ(rt->prefs().getInt("ItemLock"), 1);
}

}  // namespace
}  // namespace reward_test
