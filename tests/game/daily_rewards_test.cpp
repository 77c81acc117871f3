// The daily prize calendar in its shipped panel: which prize a launch can claim
// after a stored claim, the countdown, and what claiming pays and stores.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/headless_device.h"
#include "engine/log/log.h"
#include "engine/scene/file_scene_source.h"
#include "engine/ui/text.h"
#include "game/ads/coin_reward.h"
#include "game/rewards/daily_reward_ui.h"
#include "game/rewards/daily_rewards.h"
#include "game/rewards/daily_rewards_interface.h"
#include "game/rewards/integration_daily_rewards.h"
#include "game/state/keys.h"
#include "support/scene_fixture.h"
#include "support/test_runtime.h"
#include "support/time_and_log.h"

namespace {

using game::DailyRewardUI;
using game::DailyRewards;
using game::DailyRewardsInterface;
using std::chrono::hours;
using std::chrono::minutes;

constexpr const char* kScene = "Prize Corner";
// The index is the day minus one: kPrizes[0] is day 1 with 50 coins and kPrizes[6] is day 7 with
// 500.
constexpr int kPrizes[] = {50, 75, 100, 150, 200, 250, 500};  // the shipped calendar

using testing_support::at;
using testing_support::logged;

// These tests load the real scene from the shipped content instead of building objects by hand.
// Stored values and the device clock live in the runtime, so a test can set them up, call launch()
// and then launch again to act as the next start.
class DailyRewardsTest : public ::testing::Test {
 protected:
  DailyRewardsTest() {
    engine::RuntimeOptions o;
    o.dataDir = testing_support::freshDataDir("daily-rewards");
    o.contentDirs = testing_support::shippedContentDirs();
    o.logToFile = false;
    auto device = std::make_unique<engine::HeadlessDevice>();
    // The address is kept before ownership moves into the runtime, which lets the tests drive the
    // clock for as long as rt_ lives.
    device_ = device.get();
    rt_ = std::make_unique<engine::Runtime>(o, std::move(device));
    engine::registerBuildList(rt_->scenes(), rt_->resources());
    // Stored claim times are counted back from this fixed moment, so the results do not depend on
    // the day the tests run.
    device_->setClock(at("2026-12-18T10:00:00"));
    engine::log().clearHistory();
  }

  // A claim of `prize` stored `ago` before the launch.
  void claimedBefore(int prize, std::chrono::microseconds ago) {
    // Writes the two values a real claim leaves behind. With the clock at 10:00 on 18 December, 25
    // hours ago is stored as 09:00 on the 17th; a negative ago gives a time ahead of the clock.
    rt_->prefs().setInt(game::keys::LastReward, prize);
    rt_->prefs().setString(game::keys::LastRewardTime,
                           engine::formatRoundTrip(engine::addDuration(device_->now(), -ago)));
  }

  // Loads the scene afresh and looks the components up again, so references taken from an earlier
  // launch must not be used afterwards. It throws instead of asserting because a fatal assertion
  // would leave only this helper and the test would go on with null pointers.
  void launch() {
    if (!rt_->loadSceneNow(kScene)) throw std::runtime_error("the scene did not load");
    rt_->runFrames(2);
    engine::SceneObject* root = rt_->find("Canvas/DailyRewards");
    if (!root) throw std::runtime_error("no calendar in the scene");
    calendar_ = root->get<DailyRewards>();
    panel_ = root->get<DailyRewardsInterface>();
    if (!calendar_ || !panel_) throw std::runtime_error("the calendar is incomplete");
  }

  // Days count from 1. A day of 0 turns into a huge index, which at() rejects with an exception
  // instead of reading outside the list.
  DailyRewardUI& tile(int day) {
    DailyRewardUI* t = panel_->dailyRewardsUI.at(static_cast<std::size_t>(day - 1)).get();
    if (!t) throw std::runtime_error("a tile is gone");
    return *t;
  }
  std::string text(const engine::Ref<engine::Text>& t) const { return t.get() ? t.get()->text() : "<none>"; }
  // An object that is gone counts as not shown, and only the object's own active flag is looked
  // at.
  bool shown(const engine::Ref<engine::SceneObject>& o) const { return o.get() && o.get()->activeSelf(); }
  int pref(std::string_view key) const { return rt_->prefs().getInt(key); }

  std::unique_ptr<engine::Runtime> rt_;
  engine::HeadlessDevice* device_ = nullptr;
  DailyRewards* calendar_ = nullptr;
  DailyRewardsInterface* panel_ = nullptr;
};

// In these rows a claim under a day old offers nothing, one between one and two days old offers
// the next prize, and 50 hours starts again at 1. After prize 7 the next is 1. Clock changes count
// by their size: 30 hours back still allows prize 4, while 5 hours back allows none.
TEST_F(DailyRewardsTest, TheLaunchOffersThePrizeItsDayAllows) {
  struct Case {
    const char* name;
    int lastPrize;                  // 0: nothing stored
    std::chrono::microseconds ago;  // before the launch
    // Zero means no prize can be claimed, which also decides which of the two buttons must show.
    int available;
    const char* logLine;  // nullptr: none expected
  };
  const Case cases[] = {
      {"first launch", 0, {}, 1, nullptr},
      {"next day", 3, hours{25}, 4, " Player can claim prize 4"},
      {"same day", 3, hours{23} + minutes{59}, 0, " Last claim was 23 hours ago."},
      {"exactly a day", 2, hours{24}, 3, " Player can claim prize 3"},
      {"two days later", 3, hours{50}, 1, " Prize reset "},
      {"after the seventh", 7, hours{30}, 1, nullptr},
      {"clock moved back a day and more", 3, -hours{30}, 4, " Last claim was -30 hours ago."},
      {"clock moved back a little", 3, -hours{5}, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stored values survive a launch, so both are removed to let each case begin without a
    // claim.
    rt_->prefs().deleteKey(game::keys::LastReward);
    rt_->prefs().deleteKey(game::keys::LastRewardTime);
    if (c.lastPrize > 0) claimedBefore(c.lastPrize, c.ago);
    // Cleared just before the launch, so an expected line can come only from this case.
    engine::log().clearHistory();
    launch();
    EXPECT_EQ(calendar_->availableReward, c.available);
    if (c.logLine) {
      EXPECT_TRUE(logged(c.logLine));
    }
    const bool claimable = c.available > 0;
    EXPECT_EQ(shown(panel_->buttonClaim), claimable);
    EXPECT_EQ(shown(panel_->buttonClose), !claimable);
    EXPECT_EQ(shown(panel_->canvas), claimable) << "the shipped panel opens by itself only for a prize";
    for (int day = 1; day <= 7; ++day) {
      const auto state = tile(day).state;
      if (day == c.available) {
        EXPECT_EQ(state, DailyRewardUI::State::UNCLAIMED_AVAILABLE) << day;
      }
      // Checked for each of the seven tiles in both directions: the dull picture shows on an
      // unavailable tile and on no other state.
      EXPECT_EQ(shown(tile(day).DullImage), state == DailyRewardUI::State::UNCLAIMED_UNAVAILABLE) << day;
    }
  }
}

// The samples are a word, a month of 13 and a date without a time. The stored prize 5 must be
// dropped along with the unusable time, or prize 6 could be offered next.
TEST_F(DailyRewardsTest, ADamagedStoredTimeStartsTheCalendarAgain) {
  for (const char* damaged : {"yesterday", "2026-13-01T00:00:00", "2026-12-18"}) {
    SCOPED_TRACE(damaged);
    rt_->prefs().setInt(game::keys::LastReward, 5);
    rt_->prefs().setString(game::keys::LastRewardTime, damaged);
    launch();
    EXPECT_EQ(calendar_->availableReward, 1);
    EXPECT_EQ(calendar_->lastReward, 0);
    // With only prize 1 on offer, the tile of day 2 has to be closed.
    EXPECT_EQ(tile(2).state, DailyRewardUI::State::UNCLAIMED_UNAVAILABLE);
    EXPECT_TRUE(logged("is damaged"));
  }
}

TEST_F(DailyRewardsTest, TheCountdownRunsOnTheRealClockAndOpensTheNextPrize) {
  // This leaves 60 seconds to the full day. The frames run by launch() use up a fraction of one,
  // and the text cuts to whole seconds, giving 59.
  claimedBefore(1, hours{23} + minutes{59});
  launch();
  EXPECT_EQ(text(panel_->textTimeDue), "Come back in 00:00:59 for your next reward")
      << "a frame has passed since the launch";
  // One second more than the minute that was left, so the day is full while the scene stays open
  // and no new launch is needed.
  rt_->runSeconds(61);
  EXPECT_TRUE(panel_->readyToClaim);
  EXPECT_EQ(calendar_->availableReward, 2);
  EXPECT_EQ(text(panel_->textTimeDue), "You can claim your reward!");
  EXPECT_TRUE(shown(panel_->buttonClaim));

  // Back from two days in the background: the device clock is read again.
  rt_->setPaused(true);
  device_->advanceClock(50.0);
  // Resuming has to work out the offer again at once: it falls from prize 2 to prize 1 although no
  // frame is run in between.
  rt_->setPaused(false);
  EXPECT_EQ(calendar_->availableReward, 1);
  EXPECT_TRUE(logged(" Prize reset "));
}

// Day 1 pays 50 on top of the stored 10, so the balance is 60. It must still be 60, with a day
// count of 1, after a second attempt.
TEST_F(DailyRewardsTest, ClaimingPaysOnceAndStoresTheClaim) {
  rt_->prefs().setInt(game::keys::TotalCoins, 10);
  launch();
  panel_->Claim();
  EXPECT_EQ(pref(game::keys::TotalCoins), 10 + kPrizes[0]);
  EXPECT_EQ(pref(game::keys::LastReward), 1);
  EXPECT_EQ(pref(game::keys::daycount), 1);
  // The stored text must be the calendar's own time in the round-trip format, which is what a
  // later launch parses.
  EXPECT_EQ(rt_->prefs().getString(game::keys::LastRewardTime), engine::formatRoundTrip(calendar_->now));
  EXPECT_EQ(text(panel_->textReward), "You Have Received 50 Coins ");
  EXPECT_EQ(calendar_->availableReward, 0);
  EXPECT_FALSE(shown(panel_->buttonClaim));

  panel_->Claim();  // the same day again
  EXPECT_TRUE(logged("Error! The player is trying to claim the same reward twice."));
  EXPECT_EQ(pref(game::keys::TotalCoins), 10 + kPrizes[0]);
  EXPECT_EQ(pref(game::keys::daycount), 1);
}

TEST_F(DailyRewardsTest, TheSeventhPrizeAlsoUnlocksTheEvents) {
  // 26 hours after prize 6 falls in the window for the next one, which is prize 7.
  claimedBefore(6, hours{26});
  rt_->prefs().setInt("BeachEvent", 1);  // already open: set again all the same
  launch();
  ASSERT_EQ(calendar_->availableReward, 7);
  panel_->Claim();
  EXPECT_EQ(pref(game::keys::TotalCoins), kPrizes[6]);
  for (const char* key : {"HighSchoolCasualEvent", "BeachEvent", "Multi-BeachEvent", "Multi-HighSchoolDressEvent",
                          "Multi-HighSchoolCasualEvent", "AllEvent4DressUpItems", "AllEvent1DressUpItems",
                          "AllEvent5DressUpItems"})
    EXPECT_EQ(pref(key), 1) << key;
  // The last day has its own message instead of the coin text, though it pays 500 coins as well.
  EXPECT_EQ(text(panel_->textReward), "Congratulation! You Have Received Your Day 7 Reward ");
  for (int day = 1; day <= 7; ++day) EXPECT_EQ(tile(day).state, DailyRewardUI::State::CLAIMED) << day;
}

// Two listeners hear each claim: one adds to the coin balance, the other to its own key. Both must
// reach 50 and then 125 (50 + 75).
TEST_F(DailyRewardsTest, TheDebugDayAndTheSecondListenerFollowTheClaims) {
  launch();
  auto& second = calendar_->object().add<game::IntegrationDailyRewards>();
  second.setEnabled(false);  // it listens from its next enabling, with the calendar set
  second.dailyRewards = calendar_;
  second.setEnabled(true);
  panel_->Claim();
  EXPECT_EQ(pref(game::keys::MY_REWARD_KEY), kPrizes[0]);
  // Moves the calendar on by a day without touching the device clock. The shift is stored in
  // hours, so the value checked after the next claim is 24.
  panel_->AdvanceDay();
  EXPECT_EQ(calendar_->availableReward, 2) << "a debug day counts like a day on the clock";
  panel_->Claim();
  EXPECT_EQ(pref(game::keys::DebugTime), 24);
  EXPECT_EQ(pref(game::keys::MY_REWARD_KEY), kPrizes[0] + kPrizes[1]);
  EXPECT_EQ(pref(game::keys::TotalCoins), kPrizes[0] + kPrizes[1]);

  // The next launch reads the debug offset back.
  rt_->prefs().flush();
  launch();
  EXPECT_EQ(calendar_->debugTime, std::chrono::hours{24});
  // The second claim was stored with the shifted time. With the same shift read back, the calendar
  // is still on the day of that claim, so nothing is on offer.
  EXPECT_EQ(calendar_->availableReward, 0);
  // The reset has to remove the debug offset too, or the next start would still run a day ahead.
  panel_->ResetCalendar();
  EXPECT_FALSE(rt_->prefs().hasKey(game::keys::LastRewardTime));
  EXPECT_FALSE(rt_->prefs().hasKey(game::keys::DebugTime));
}

// Stored numbers no claim of ours writes: a prize number outside 1..7, a claim time
// ahead of the clock, a debug offset at the int limits.
TEST_F(DailyRewardsTest, StoredPrizeNumbersOutsideTheListAreReadAsNone) {
  // The values lie just above the list, far above it, below it and at both int limits. Zero is not
  // among them, since it means that nothing was claimed.
  for (const int stored : {8, 99, std::numeric_limits<int>::max(), -1, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(stored);
    engine::log().clearHistory();
    // The time itself is a normal one that would allow a next prize, so only the number can be the
    // reason for starting again at prize 1.
    claimedBefore(stored, hours{30});
    launch();
    EXPECT_EQ(calendar_->availableReward, 1) << "prize 1 comes next";
    EXPECT_EQ(calendar_->lastReward, 0);
    EXPECT_TRUE(shown(panel_->buttonClaim));
    EXPECT_TRUE(logged("the stored prize number " + std::to_string(stored) + " is not one of 1..7"));
  }
}

// Prize 3 is stored in both cases. At 25 hours ahead the claim is accepted and prize 4 follows; at
// 60 hours it is past the 48-hour limit, is treated as damaged, and the offer is prize 1.
TEST_F(DailyRewardsTest, AClaimTimeAheadOfTheClock) {
  struct Case {
    const char* what;
    std::chrono::microseconds ago;  // negative: ahead of the clock
    bool damaged;
  };
  const Case cases[] = {
      {"a day and a bit ahead: claimable, as a day back is", -hours{25}, false},
      {"more than two days ahead: damaged", -hours{60}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::log().clearHistory();
    claimedBefore(3, c.ago);
    launch();
    // Some more frames let the countdown text update, so a text that drifts away from the button
    // would be noticed.
    rt_->runFrames(3);
    EXPECT_EQ(calendar_->availableReward, c.damaged ? 1 : 4);
    EXPECT_TRUE(shown(panel_->buttonClaim));
    EXPECT_EQ(text(panel_->textTimeDue), "You can claim your reward!") << "the text follows the button";
    EXPECT_EQ(logged("more than 48 hours ahead of the clock"), c.damaged);
  }
  // Year 9999: damaged too, not a countdown of millions of hours.
  rt_->prefs().setString(game::keys::LastRewardTime, "9999-12-31T23:59:59.0000000+00:00");
  launch();
  rt_->runFrames(3);
  EXPECT_EQ(text(panel_->textTimeDue), "You can claim your reward!");
  EXPECT_EQ(calendar_->availableReward, 1);
}

// The offset is limited to kMaxDebugHours in either direction. Without a limit the shifted claim
// time could fall outside the years the date format can hold, and the next launch could not read
// it.
TEST_F(DailyRewardsTest, ADebugOffsetAtTheIntLimitsStillStoresAClaimThatReadsBack) {
  for (const int stored : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(stored);
    // Removes the claim of the round before, so that prize 1 is on offer again.
    rt_->prefs().deleteKey(game::keys::LastRewardTime);
    rt_->prefs().setInt(game::keys::DebugTime, stored);
    launch();
    // The duration counts microseconds and an hour has 3,600,000,000 of them. The cast makes the
    // product a long long, since it would not fit an int.
    EXPECT_EQ(std::abs(calendar_->debugTime.count()), static_cast<long long>(game::kMaxDebugHours) * 3'600'000'000LL);
    panel_->Claim();
    const std::string claimed = rt_->prefs().getString(game::keys::LastRewardTime);
    ASSERT_TRUE(engine::parseIsoDateTime(claimed)) << claimed;
    launch();  // the next start, the same day
    EXPECT_EQ(calendar_->availableReward, 0) << "prize 1 is not offered again";
  }
}

// Stored counters at the int limits: every sum a claim makes stops at the limit
// instead of wrapping (run under the undefined-behaviour sanitizer too).
TEST_F(DailyRewardsTest, StoredCountersSaturateWhenAClaimAddsToThem) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  // Only the upper limit can be reached by adding 50. From the lower limit the sum is ordinary,
  // and -1 becomes 49.
  struct Case {
    int stored;
    int coins;  // after the first prize (50)
  };
  for (const Case& c : {Case{kMax, kMax}, Case{kMin, kMin + 50}, Case{-1, 49}}) {
    SCOPED_TRACE(c.stored);
    // Without a stored claim each round offers prize 1, so the amount added is always 50.
    rt_->prefs().deleteKey(game::keys::LastRewardTime);
    for (std::string_view key : {game::keys::TotalCoins, game::keys::daycount, game::keys::MY_REWARD_KEY})
      rt_->prefs().setInt(key, c.stored);
    launch();
    // Adds the second listener again, because its key is a separate sum that must stop at the
    // limit in the same way.
    auto& second = calendar_->object().add<game::IntegrationDailyRewards>();
    second.setEnabled(false);
    second.dailyRewards = calendar_;
    second.setEnabled(true);
    panel_->Claim();
    EXPECT_EQ(pref(game::keys::TotalCoins), c.coins);
    EXPECT_EQ(pref(game::keys::MY_REWARD_KEY), c.coins);
    // The day count goes up by one and stays put at the maximum. The test makes the same choice so
    // that it does not overflow itself.
    EXPECT_EQ(pref(game::keys::daycount), c.stored == kMax ? kMax : c.stored + 1);
    game::addToCoinBalance(*rt_, kMax);
    // Adding the maximum to a negative balance cannot overflow: the lowest int plus 50 plus the
    // maximum is 49. A balance of 49 or the maximum must stop at the maximum.
    EXPECT_EQ(pref(game::keys::TotalCoins), c.coins < 0 ? c.coins + kMax : kMax);
  }
}

// Parts of a second are cut, so 59.99 seconds shows as 59. Hours go on past 24 instead of turning
// into days, and a time already past shows as zero.
TEST(DailyCountdown, FormatsWholeHoursMinutesAndSeconds) {
  using std::chrono::microseconds;
  EXPECT_EQ(game::formatCountdown(microseconds{59'990'000}), "00:00:59");
  EXPECT_EQ(game::formatCountdown(hours{23} + minutes{5}), "23:05:00");
  EXPECT_EQ(game::formatCountdown(hours{29}), "29:00:00") << "more than a day after the clock went back";
  EXPECT_EQ(game::formatCountdown(-minutes{3}), "00:00:00");
}

}  // namespace
