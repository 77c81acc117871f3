#pragma once
// DailyRewards: the seven-prize daily calendar. After a claim the next prize can
// be claimed once the calendar's clock is 24 hours past it; 48 hours or more
// start the list again at prize 1, and so does a claim after the last prize. The
// claim time is stored as "LastRewardTime" in the round-trip ISO format, the prize
// as "LastReward". The clock is the device's, read when the calendar starts and
// when the app comes back from the background; the panel moves it on every frame.
//
// Decided where the rules leave it open:
//  - A stored "LastRewardTime" that does not parse (damaged data) counts as no
//    claim at all: prize 1 is claimable, the stored prize number is ignored, and
//    a warning is logged. The next claim writes a good value again.
//  - The clock moved back: the elapsed time counts by its size, so 24 hours back
//    make a prize claimable as 24 hours forward would, and less than that waits.
//  - Days are spans of 24 hours from the claim, not calendar dates, so a launch at
//    midnight is like any other moment.
//  - A stored prize number outside 1..count (with a claim time) is damaged: it is
//    read as 0, so prize 1 comes next, with a warning.
//  - A claim time more than 48 hours ahead of the clock is damaged too (counted as
//    no claim); one between 24 and 48 hours ahead makes a prize claimable, as the
//    rule above says.
//  - The stored debug offset is clamped to kMaxDebugHours either way, and a claim
//    whose time would not read back the same is refused (nothing stored).
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/device/date_time.h"
#include "game/rewards/reward.h"

namespace game {

// Listeners kept by id, so one can take itself out while they are being told.
template <class... Args>
class Listeners {
 public:
  int add(std::function<void(Args...)> f) {
    entries_.push_back({++last_, std::move(f)});
    return last_;
  }
  void remove(int id) { std::erase_if(entries_, [id](const auto& e) { return e.id == id; }); }
  void tell(Args... args) const {
    const auto copy = entries_;
    for (const auto& e : copy) e.f(args...);
  }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    int id;
    std::function<void(Args...)> f;
  };
  std::vector<Entry> entries_;
  int last_ = 0;
};

// What the calendar's check finds in the stored values (step 2 of the calendar).
struct CalendarCheck {
  int availableReward = 0;
  int lastReward = 0;
  std::optional<engine::LocalDateTime> lastRewardTime;  // a good stored claim time
};
// `storedTime` and `storedPrize` as the store holds them, `now` with the debug
// offset applied. Logs as the calendar does (damaged values as warnings).
CalendarCheck checkCalendar(const std::string& storedTime, int storedPrize, const engine::LocalDateTime& now,
                            int prizeCount);

// Debug offsets stay within about ten years either way, so a claim time always reads back.
inline constexpr int kMaxDebugHours = 24 * 3660;
std::chrono::hours clampedDebugHours(long long hours);

class DailyRewards : public engine::Behaviour {
 public:
  using Span = std::chrono::microseconds;

  std::vector<Reward> rewards;
  engine::LocalDateTime lastRewardTime;
  int availableReward = 0;
  int lastReward = 0;
  bool keepOpen = true;
  Listeners<int> onClaimPrize;
  Span debugTime{0};
  engine::LocalDateTime now;
  bool isInitialized = false;
  bool isErrorConnect = false;
  std::string errorMessage;
  int maxRetries = 3;
  Listeners<bool, const std::string&> onInitialize;

  static void describe(engine::TypeBuilder<DailyRewards>& t);

  void start() override;
  void onAppPause(bool paused) override;

  void CheckRewards();
  void ClaimPrize();
  // Prize `day` (1-based); throws std::out_of_range outside 1..count.
  const Reward& GetReward(int day) const;
  // Time left until the next prize: (last claim - now) - debug offset + 24 h.
  Span GetTimeDifference() const;
  void Reset();

  void advanceClock(Span realTime) { now = engine::addDuration(now, realTime); }
  void addDebugTime(Span offset);

 private:
  engine::LocalDateTime shiftedNow() const { return engine::addDuration(now, debugTime); }
  int debugHours() const;
};

// "{0:D2}:{1:D2}:{2:D2}": whole hours (all of them, so a wait beyond a day still
// reads right), minutes and seconds, each at least two digits; a negative span reads 00:00:00.
std::string formatCountdown(std::chrono::microseconds left);

}  // namespace game
