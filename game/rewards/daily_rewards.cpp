/*
 * Works out which prize can be claimed from the stored claim time, the stored prize number and a
 * clock. The clock is the device's reading moved on by advanceClock, plus a debug offset in whole
 * hours. start() and a return from the background read the device and run CheckRewards, which
 * fills availableReward and lastReward; ClaimPrize relies on those fields, tells the listeners,
 * stores the claim and checks again.
 */
#include "game/rewards/daily_rewards.h"

#include <algorithm>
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
  // Whole time and fraction are held apart, so both must be subtracted. The result is positive
  // when a is the later one.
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
  // The clock has to be read before CheckRewards, which measures the elapsed time against it.
  now = runtime().device().now();
  isInitialized = true;
  if (isErrorConnect) {
    onInitialize.tell(true, errorMessage);
    return;
  }
  const int storedHours = runtime().prefs().getInt(keys::DebugTime);
  debugTime = clampedDebugHours(storedHours);
  // One hour is 3,600,000,000 microseconds; a mismatch means that the clamp changed the stored
  // value.
  if (debugTime.count() != static_cast<long long>(storedHours) * 3'600'000'000LL)
    engine::log().warning("DailyRewards: the stored debug offset of " + std::to_string(storedHours) +
                          " hours is out of range; clamped to " + std::to_string(debugHours()));
  CheckRewards();
  onInitialize.tell(false, "");
}

void DailyRewards::onAppPause(bool paused) {
  if (paused || !isInitialized) return;
  // The device's reading replaces the sum of frame times, so time spent in the background counts.
  now = runtime().device().now();
  CheckRewards();
}

CalendarCheck checkCalendar(const std::string& stored, int storedPrize, const engine::LocalDateTime& now,
                            int prizeCount) {
  CalendarCheck c;
  c.lastReward = storedPrize;
  if (storedPrize < 0 || storedPrize > prizeCount) {
    engine::log().warning("DailyRewards: the stored prize number " + std::to_string(storedPrize) + " is not one of 1.." +
                          std::to_string(prizeCount) + "; read as 0, so prize 1 comes next");
    c.lastReward = 0;
  }
  // With no claim time, prize 1 is offered whatever prize number is stored.
  if (stored.empty()) {
    c.availableReward = 1;
    return c;
  }
  const auto parsed = engine::parseIsoDateTime(stored);
  const auto damaged = [&](const std::string& why) {
    engine::log().warning("DailyRewards: the stored claim time \"" + stored + "\" is damaged (" + why +
                          "); starting the calendar again at prize 1");
    // The whole result is reset, so the stored prize number is dropped together with the time.
    c = CalendarCheck{};
    c.availableReward = 1;
    return c;
  };
  if (!parsed) return damaged("not a date and time");
  const std::chrono::microseconds elapsed = between(now, *parsed);
  if (elapsed < -2 * kDay) return damaged("more than 48 hours ahead of the clock");
  c.lastRewardTime = *parsed;
  const double hours = static_cast<double>(elapsed.count()) / 3.6e9;
  engine::log().info(" Last claim was " + std::to_string(static_cast<long long>(hours)) + " hours ago.");
  // Whole days, cut off and without sign: 23.9 hours give 0, 24 to just under 48 give 1, 48 give
  // 2, and 30 hours back also give 1.
  const long long days = static_cast<long long>(std::fabs(hours) / 24.0);
  if (days == 0) {
    c.availableReward = 0;
  } else if (days == 1) {
    // After the last prize the list wraps: with seven prizes and 7 stored, prize 1 is offered and
    // lastReward becomes 0, so no tile counts as claimed. With 3 stored, prize 4 is offered.
    if (c.lastReward == prizeCount) {
      c.availableReward = 1;
      c.lastReward = 0;
    } else {
      c.availableReward = c.lastReward + 1;
      engine::log().info(" Player can claim prize " + std::to_string(c.availableReward));
    }
  } else {
    c.availableReward = 1;
    c.lastReward = 0;
    engine::log().info(" Prize reset ");
  }
  return c;
}

std::chrono::hours clampedDebugHours(long long hours) {
  return std::chrono::hours{std::clamp<long long>(hours, -kMaxDebugHours, kMaxDebugHours)};
}

void DailyRewards::addDebugTime(Span offset) {
  // The sum is cut to whole hours, because the offset is stored as a number of hours; adding 90
  // minutes to 0 gives 1 hour.
  debugTime = clampedDebugHours(std::chrono::duration_cast<std::chrono::hours>(debugTime + offset).count());
}

void DailyRewards::CheckRewards() {
  engine::PreferenceStore& prefs = runtime().prefs();
  const CalendarCheck c = checkCalendar(prefs.getString(keys::LastRewardTime), prefs.getInt(keys::LastReward),
                                        shiftedNow(), static_cast<int>(rewards.size()));
  availableReward = c.availableReward;
  lastReward = c.lastReward;
  // When the check found no good time, the field keeps its earlier value.
  if (c.lastRewardTime) lastRewardTime = *c.lastRewardTime;
}

void DailyRewards::ClaimPrize() {
  engine::PreferenceStore& prefs = runtime().prefs();
  if (availableReward >= 1) {
    // A time that would not read back the same would offer the prize again at the next start.
    const std::string claimTime = engine::formatRoundTrip(shiftedNow());
    const auto readBack = engine::parseIsoDateTime(claimTime);
    // Compared to the microsecond, before anything is counted, told or stored, so a refused claim
    // changes no preference.
    if (!readBack || between(*readBack, shiftedNow()).count() != 0) {
      engine::log().error("DailyRewards: the claim time " + claimTime + " cannot be stored; the prize is not claimed");
      CheckRewards();
      return;
    }
    prefs.addInt(keys::daycount, 1);
    // Copied before the listeners run, so the number stored below is the one they were told, even
    // if a listener runs the check again.
    const int prize = availableReward;
    onClaimPrize.tell(prize);
    engine::log().info(" Reward [" + std::to_string(prize) + "] Claimed!");
    prefs.setInt(keys::LastReward, prize);
    prefs.setString(keys::LastRewardTime, claimTime);
    // The claim time includes the debug offset, so the offset is stored with it; otherwise the
    // next start would measure from a shifted time with an unshifted clock.
    prefs.setInt(keys::DebugTime, debugHours());
    prefs.flush();
  } else {
    engine::log().error("Error! The player is trying to claim the same reward twice.");
  }
  CheckRewards();
}

const Reward& DailyRewards::GetReward(int day) const {
  if (day < 1 || day > static_cast<int>(rewards.size()))
    throw std::out_of_range("DailyRewards: there is no prize " + std::to_string(day) + " (1.." +
                            std::to_string(rewards.size()) + ")");
  return rewards[static_cast<std::size_t>(day - 1)];
}

DailyRewards::Span DailyRewards::GetTimeDifference() const {
  // Claimed at 10:00 with the clock at 15:00 and no offset: -5 h + 24 h leaves 19 h. An offset of
  // 19 h brings it to 0, when the prize is due.
  return between(lastRewardTime, now) - debugTime + kDay;
}

// Removes the stored values only; the fields, debugTime among them, are not touched here.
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
  const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(left).count();
  char text[32];
  // Hours are not wrapped at 24: 90061 seconds read 25:01:01.
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

}  // namespace game
