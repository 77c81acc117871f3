#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// An instant plus the UTC offset it is seen with. Local wall time = utc + offset.
struct LocalDateTime {
  std::chrono::sys_seconds utc;
  std::chrono::microseconds fraction{0};  // 0 <= fraction < 1 s, added to utc
  int offsetMinutes = 0;

  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// Parses "YYYY-MM-DDTHH:MM:SS" with an optional fraction (1 to 9 digits, kept
// to the microsecond) and an optional "Z" or "+hh:mm" / "-hh:mm" offset (none
// means UTC). Rejects anything else, including impossible dates and times.
std::optional<LocalDateTime> parseIsoDateTime(std::string_view text);

// Local wall time with 7 fraction digits and the offset, e.g.
// "2026-12-23T10:00:00.0000000+01:00". parseIsoDateTime reads it back exactly.
std::string formatRoundTrip(const LocalDateTime& time);

// Moves the instant by `delta` (either sign), keeping the offset.
LocalDateTime addDuration(const LocalDateTime& time, std::chrono::microseconds delta);

// The local calendar date and time of day, for "new day" style checks.
std::chrono::year_month_day localDate(const LocalDateTime& time);
std::chrono::seconds localTimeOfDay(const LocalDateTime& time);

// The current system time, seen at UTC offset 0.
LocalDateTime systemNowUtc();

}  // namespace engine
