// The daily calendar's reading of its stored values on any input: a prize number,
// a debug offset in hours, a clock and a claim time text. The prize it offers is
// always 0..7, the prize it counts as claimed 0..7, and a claim at the shifted
// clock always reads back the same.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/device/date_time.h"
#include "fuzz/fuzz_input.h"
#include "game/rewards/daily_rewards.h"

namespace {

template <class T>
T take(const std::uint8_t*& data, std::size_t& size) {
  T value{};
  const std::size_t n = size < sizeof value ? size : sizeof value;
  std::memcpy(&value, data, n);
  data += n;
  size -= n;
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  constexpr int kPrizes = 7;
  const int storedPrize = take<std::int32_t>(data, size);
  const int storedHours = take<std::int32_t>(data, size);
  // A clock within about 300 years of 2027, as a device could report it.
  const std::int64_t clockSeconds = take<std::int64_t>(data, size) % (300LL * 365 * 86400);
  const std::string storedTime(reinterpret_cast<const char*>(data), size);

  engine::LocalDateTime now;
  now.utc = std::chrono::sys_seconds{std::chrono::seconds{1'798'761'600 + clockSeconds}};
  const engine::LocalDateTime shifted = engine::addDuration(now, game::clampedDebugHours(storedHours));
  const game::CalendarCheck c = game::checkCalendar(storedTime, storedPrize, shifted, kPrizes);
  if (c.availableReward < 0 || c.availableReward > kPrizes) __builtin_trap();
  if (c.lastReward < 0 || c.lastReward > kPrizes) __builtin_trap();
  const auto readBack = engine::parseIsoDateTime(engine::formatRoundTrip(shifted));
  if (!readBack || readBack->utc != shifted.utc || readBack->fraction != shifted.fraction) __builtin_trap();
  (void)game::formatCountdown(std::chrono::microseconds{take<std::int64_t>(data, size)});
  return 0;
}
