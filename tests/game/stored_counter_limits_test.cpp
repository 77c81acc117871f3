// Stored counters at the int limits, in the shipped scenes: every counter a path
// reads starts at INT_MAX, INT_MIN or -1 (an edited or damaged save), the path is
// played, and each sum stops at the limit instead of wrapping round.
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <variant>

#include "engine/ui/button.h"
#include "game/locking/locking_controller.h"
#include "game/state/keys.h"
#include "shipped_level_fixture.h"

namespace shipped_level {
namespace {

using game::DressUp;
namespace keys = game::keys;

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kStoredValues[] = {kMax, kMin, -1};

// A counter that held `stored` (one of kStoredValues) after a payment of `amount` > 0.
int afterAdding(int stored, int amount) { return stored == kMax ? kMax : stored + amount; }

class StoredCounterLimitsTest : public ShippedLevelTest {
 protected:
  void store(std::initializer_list<std::string_view> counters, int value) {
    for (std::string_view key : counters) rt().prefs().setInt(key, value);
  }
  // Confirms and finishes the look as the buttons do, and runs until the rating.
  void rate(DressUp& d) {
    d.OkBtnClickCameraOn();
    seconds(0.5);
    d.DoneBtn();
    seconds(1.5);
  }
};

// A failed rating, then a win in the same level: the failure pays EarnedCoins, the
// win pays it again and adds to the coins, ratings, played counts and rated wins.
TEST_F(StoredCounterLimitsTest, AFreeFailureAndWinAddToCountersAtTheLimits) {
  for (const int stored : kStoredValues) {
    SCOPED_TRACE(stored);
    makeRuntime(1);
    store({keys::EarnedCoins, keys::TotalFreeModeRatings, keys::TotalCoins, keys::LevelPlayed,
           keys::HighSchoolDressLevelPlayed, keys::HighSchoolDressScore},
          stored);
    DressUp& d = load(kFree);
    seconds(3);
    rate(d);  // undressed
    ASSERT_TRUE(shown(d.FailedPanel_));
    const int paid = d.Score1;
    EXPECT_EQ(pref(keys::EarnedCoins), afterAdding(stored, paid));
    EXPECT_EQ(pref(keys::TotalCoins), stored) << "a failure pays no coins";

    d.OkaybtnOfFailed();
    d.DressChange(3);
    rate(d);
    ASSERT_TRUE(shown(d.Congo_));
    ASSERT_EQ(d.Score1, paid);
    EXPECT_EQ(pref(keys::EarnedCoins), afterAdding(stored, 2 * paid));
    EXPECT_EQ(pref(keys::TotalCoins), afterAdding(stored, paid));
    EXPECT_TRUE(logged("PlayerPref coins wala = " + std::to_string(afterAdding(stored, paid))));
    EXPECT_EQ(pref(keys::TotalFreeModeRatings), afterAdding(stored, d.StyleScore));
    EXPECT_EQ(pref(keys::LevelPlayed), afterAdding(stored, 1));
    EXPECT_EQ(pref(keys::HighSchoolDressLevelPlayed), afterAdding(stored, 1));
    EXPECT_EQ(pref(keys::HighSchoolDressScore), stored == kMax ? kMax : d.StyleScore) << "the larger is kept";
    EXPECT_FALSE(rt().prefs().hasKey(keys::Tagname)) << "no rank title for a count outside 1 to 7";
  }
}

// A whole challenge round, from the submission through the three stages to the
// result's Next button: the judging counts the round, the stages count the result
// and keep the best score, the result pays coins and counts the win and its rating.
// The player's picture number is read too: at the limits it names no picture.
TEST_F(StoredCounterLimitsTest, AChallengeRoundAddsToCountersAtTheLimits) {
  for (const int stored : kStoredValues) {
    SCOPED_TRACE(stored);
    makeRuntime(1);
    store({keys::MultiLevelPlayed, keys::MultiHighSchoolPlayed, keys::MultiInternationalCelebrityScore,
           keys::EarnedCoinsMulti, keys::TotalCoins, keys::TotalWins, keys::TotalRatings, keys::PicNo},
          stored);
    rt().prefs().setInt(keys::PicTrue, 1);
    startClocks();
    DressUp& d = level();
    d.DressChange(2);  // a dress wins for sure
    d.second = 0;      // the time is up: judged at once
    d.Submitbtnclick();
    ASSERT_FALSE(d.GamePlayed) << "the judging has begun";
    EXPECT_EQ(pref(keys::MultiLevelPlayed), afterAdding(stored, 1));
    EXPECT_TRUE(logged("DressUp: MyIcon_ArrayRound has no element " + std::to_string(static_cast<long long>(stored) - 1)));

    runUntil([&] { return shown(d.NextbtnMultiEvent); });
    ASSERT_TRUE(d.winingtrue);
    const int style = d.MyStyleScoreValue;
    EXPECT_EQ(pref(keys::MultiHighSchoolPlayed), afterAdding(stored, 1));
    EXPECT_EQ(pref(keys::MultiInternationalCelebrityScore), stored == kMax ? kMax : style) << "the larger is kept";

    engine::Button* next = d.NextbtnMultiEvent.get()->get<engine::Button>();
    ASSERT_NE(next, nullptr);
    next->click();
    ASSERT_TRUE(shown(d.Congo_));
    EXPECT_EQ(pref(keys::EarnedCoinsMulti), afterAdding(stored, d.Score1));
    EXPECT_EQ(pref(keys::TotalCoins), afterAdding(stored, d.Score1));
    EXPECT_EQ(pref(keys::TotalWins), afterAdding(stored, 1));
    EXPECT_EQ(pref(keys::TotalRatings), afterAdding(stored, style));
  }
}

// Buying a locked item of an event scene with the balance at the limits, and with a
// price below 0 (a scene fault), which would otherwise pay the player for the item.
TEST_F(StoredCounterLimitsTest, APurchaseWithTheBalanceAtTheLimits) {
  constexpr int kShipped = 0;  // the price the lock carries in the scene
  struct Case {
    int balance;
    int price;
    bool sold;
  };
  const Case cases[] = {
      {kMax, kShipped, true}, {kMin, kShipped, false}, {-1, kShipped, false},
      {kMax, -1, false},      {0, kMin, false},        {-1, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("balance " + std::to_string(c.balance) + ", price " + std::to_string(c.price));
    makeRuntime(1);
    rt().prefs().setInt(keys::TotalCoins, c.balance);
    load("HighSchoolDressEvent");
    seconds(3);  // the description has closed: the dresses and their locks are on screen
    auto* locking = object("Level").get<game::LockingController>();
    ASSERT_NE(locking, nullptr);
    const game::locking::CategoryEntry& first = locking->event().categories.front();
    engine::SceneObject* overlay = locking->overlays(first.category).front().get();
    ASSERT_NE(overlay, nullptr);
    engine::Button* lock = overlay->get<engine::Button>();
    ASSERT_NE(lock, nullptr);
    ASSERT_TRUE(lock->clickable());
    ASSERT_EQ(lock->onClick.size(), 1u);
    const int shippedPrice = std::get<int>(lock->onClick[0].arg);
    ASSERT_GT(shippedPrice, 0);
    if (c.price != kShipped) lock->onClick[0].arg = c.price;
    const int price = c.price == kShipped ? shippedPrice : c.price;

    engine::log().clearHistory();
    lock->click();
    frames(1);
    EXPECT_EQ(pref(keys::TotalCoins), c.sold ? c.balance - price : c.balance);
    EXPECT_EQ(rt().prefs().getInt(overlay->name()), c.sold ? 1 : 0);
    EXPECT_EQ(overlay->activeSelf(), !c.sold) << "the lock stays over an item not sold";
    const std::string why = price < 0 ? "has the price " + std::to_string(price) + ", below 0: not sold" : "Not enough coins";
    EXPECT_EQ(logged(why), !c.sold) << why;
  }
}

}  // namespace
}  // namespace shipped_level
