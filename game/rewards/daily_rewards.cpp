/*
 * Works out which prize can be claimed from the stored claim and the calendar's clock.
 * CheckRewards sets availableReward and lastReward; ClaimPrize tells the listeners, stores the
 * claim and checks again. The clock is the field now plus debugTime, and now moves only in start,
 * onAppPause and advanceClock, so every result is as fresh as the last of these calls.
 */
#include "game/rewards/daily_rewards.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "game/state/keys.h"

namespace game {

DRESSUP_COMPONENT(DailyRewards, "DailyRewards")

namespace {
constexpr std::chrono::hours kDay{24};

// a - b, to the microsecond.
std::chrono::microseconds between(const engine::LocalDateTime& a, const engine::LocalDateTime& b) {
  return (a.utc - b.utc) + a.fraction - b.fraction;
}
}  // namespace

void DailyRewards::describe(engine::TypeBuilder<DailyRewards>& t) {
  t.field("rewards", &DailyRewards::rewards)
      .field("availableReward", &DailyRewards::availableReward)
      .field("lastReward", &DailyRewards::lastReward)
      .field("keepOpen", &DailyRewards::keepOpen)
      .field("isInitialized", &DailyRewards::isInitialized)
      .field("maxRetries", &DailyRewards::maxRetries)
      .op("CheckRewards", &DailyRewards::CheckRewards)
      .op("ClaimPrize", &DailyRewards::ClaimPrize)
      .op("Reset", &DailyRewards::Reset);
}

void DailyRewards::start() {
  now = runtime().device().now();
  isInitialized = true;
  if (isErrorConnect) {
    onInitialize.tell(true, errorMessage);
    return;
  }
  // Loaded before CheckRewards, which measures with the shifted clock.
  debugTime = std::chrono::hours{runtime().prefs().getInt(keys::DebugTime)};
  CheckRewards();
  onInitialize.tell(false, "");
}

void DailyRewards::onAppPause(bool paused) {
  if (paused || !isInitialized) return;
  // The device is asked again because advanceClock adds only what its caller passes in, not the
  // time spent in the background.
  now = runtime().device().now();
  CheckRewards();
}

void DailyRewards::CheckRewards() {
  engine::PreferenceStore& prefs = runtime().prefs();
  const std::string stored = prefs.getString(keys::LastRewardTime);
  lastReward = prefs.getInt(keys::LastReward);
  if (stored.empty()) {
    availableReward = 1;
    return;
  }
  const auto parsed = engine::parseIsoDateTime(stored);
  if (!parsed) {
    engine::log().warning("DailyRewards: the stored claim time \"" + stored +
                          "\" is damaged; starting the calendar again at prize 1");
    availableReward = 1;
    lastReward = 0;
    return;
  }
  lastRewardTime = *parsed;
  const Span elapsed = between(shiftedNow(), lastRewardTime);
  const double hours = static_cast<double>(elapsed.count()) / 3.6e9;
  engine::log().info(" Last claim was " + std::to_string(static_cast<long long>(hours)) + " hours ago.");
  // With lastReward 3, 30 hours give 1.25, cut to 1, so prize 4 is claimable; 50 hours give 2 and
  // the list restarts.
  const long long days = static_cast<long long>(std::fabs(hours) / 24.0);
  if (days == 0) {
    // 0 means nothing to claim: prizes count from 1, and ClaimPrize refuses anything lower.
    availableReward = 0;
  } else if (days == 1) {
    if (lastReward == static_cast<int>(rewards.size())) {
      availableReward = 1;
      // Changed in memory only; the stored number stays until the next claim. With 0 here, the
      // panel no longer counts the old round's tiles as claimed.
      lastReward = 0;
    } else {
      availableReward = lastReward + 1;
      engine::log().info(" Player can claim prize " + std::to_string(availableReward));
    }
  } else {
    availableReward = 1;
    lastReward = 0;
    engine::log().info(" Prize reset ");
  }
}

void DailyRewards::ClaimPrize() {
  engine::PreferenceStore& prefs = runtime().prefs();
  if (availableReward >= 1) {
    prefs.setInt(keys::daycount, prefs.getInt(keys::daycount) + 1);
    const int prize = availableReward;
    // Listeners run before the claim is stored, so preferences they set are covered by the flush
    // below.
    onClaimPrize.tell(prize);
    engine::log().info(" Reward [" + std::to_string(prize) + "] Claimed!");
    prefs.setInt(keys::LastReward, prize);
    // The shifted time is stored, and the offset with it: a restart that lost the offset would
    // measure the claim against a different clock.
    prefs.setString(keys::LastRewardTime, engine::formatRoundTrip(shiftedNow()));
    prefs.setInt(keys::DebugTime, debugHours());
    prefs.flush();
  } else {
    engine::log().error("Error! The player is trying to claim the same reward twice.");
  }
  // Right after a claim the elapsed time is 0, so this sets availableReward to 0.
  CheckRewards();
}

const Reward& DailyRewards::GetReward(int day) const {
  if (day < 1 || day > static_cast<int>(rewards.size()))
    throw std::out_of_range("DailyRewards: there is no prize " + std::to_string(day) + " (1.." +
                            std::to_string(rewards.size()) + ")");
  return rewards[static_cast<std::size_t>(day - 1)];
}

DailyRewards::Span DailyRewards::GetTimeDifference() const {
  // Claimed at 10:00 and now 15:00 with no offset: -5 h + 24 h leaves 19 h. Zero or less means the
  // wait is over.
  return between(lastRewardTime, now) - debugTime + kDay;
}

// Clears stored values only. availableReward and lastReward follow at the next CheckRewards,
// debugTime not before start runs again; daycount is kept.
void DailyRewards::Reset() {
  engine::PreferenceStore& prefs = runtime().prefs();
  prefs.deleteKey(keys::LastReward);
  prefs.deleteKey(keys::LastRewardTime);
  prefs.deleteKey(keys::DebugTime);
}

int DailyRewards::debugHours() const {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::hours>(debugTime).count());
}

std::string formatCountdown(std::chrono::microseconds left) {
  if (left.count() < 0) left = std::chrono::microseconds{0};
  // Fractions of a second are cut off. 68707 s reads 19:05:07: 68707 / 3600 = 19, 1145 % 60 = 5,
  // 68707 % 60 = 7.
  const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

}  // namespace game
