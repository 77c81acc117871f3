/*
 * Converts between ISO 8601 text and LocalDateTime, and does calendar arithmetic on it. The parser
 * walks the text once with a shared position that its helpers advance, then checks ranges and
 * turns local wall time into UTC by subtracting the offset. Formatting and the local date and time
 * queries go the other way, adding the offset through localSeconds. The functions that compute a
 * fraction keep it from 0 up to just under one second.
 */
#include "engine/device/date_time.h"

#include <cstdio>

namespace engine {
namespace {

using namespace std::chrono;

// Reads exactly `count` digits at `pos`, advancing it.
std::optional<int> digits(std::string_view text, std::size_t& pos, std::size_t count) {
  // The length is checked before reading, and `pos` moves only on success.
  if (pos + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  pos += count;
  return value;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// Leaves out the fraction; callers that need it take it from `time`.
local_seconds localSeconds(const LocalDateTime& time) {
  return local_seconds{time.utc.time_since_epoch() + minutes{time.offsetMinutes}};
}

}  // namespace

std::optional<LocalDateTime> parseIsoDateTime(std::string_view text) {
  std::size_t pos = 0;
  const auto y = digits(text, pos, 4);
  if (!y || !expect(text, pos, '-')) return std::nullopt;
  const auto mo = digits(text, pos, 2);
  if (!mo || !expect(text, pos, '-')) return std::nullopt;
  const auto d = digits(text, pos, 2);
  if (!d || !expect(text, pos, 'T')) return std::nullopt;
  const auto h = digits(text, pos, 2);
  if (!h || !expect(text, pos, ':')) return std::nullopt;
  const auto mi = digits(text, pos, 2);
  if (!mi || !expect(text, pos, ':')) return std::nullopt;
  const auto s = digits(text, pos, 2);
  if (!s) return std::nullopt;

  const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
  // date.ok() rejects days such as 30 February. A seconds value of 60, as in a leap second, is
  // refused too.
  if (!date.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;

  microseconds fraction{0};
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    std::size_t count = 0;
    long long micros = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      // Digits after the sixth are counted but dropped, so .1234567 gives 123456 microseconds.
      if (count < 6) micros = micros * 10 + (text[pos] - '0');
      ++count;
      ++pos;
    }
    if (count == 0 || count > 9) return std::nullopt;
    // Scales short fractions up to microseconds: ".5" reads as 5 and is multiplied by 10 five
    // times, giving 500000.
    for (std::size_t i = count; i < 6; ++i) micros *= 10;
    fraction = microseconds{micros};
  }

  int offset = 0;
  if (pos < text.size() && text[pos] == 'Z') {
    ++pos;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    const int sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    const auto oh = digits(text, pos, 2);
    if (!oh || !expect(text, pos, ':')) return std::nullopt;
    const auto om = digits(text, pos, 2);
    if (!om || *oh > 23 || *om > 59) return std::nullopt;
    // The sign covers hours and minutes together: "-01:30" gives -(60 + 30) = -90.
    offset = sign * (*oh * 60 + *om);
  }
  // Leftover text means the input was not a plain date and time.
  if (pos != text.size()) return std::nullopt;

  const local_seconds local = local_days{date} + hours{*h} + minutes{*mi} + seconds{*s};
  LocalDateTime result;
  // Local time minus offset is UTC: 10:00 at +01:00 is stored as 09:00.
  result.utc = sys_seconds{local.time_since_epoch() - minutes{offset}};
  result.fraction = fraction;
  result.offsetMinutes = offset;
  return result;
}

std::string formatRoundTrip(const LocalDateTime& time) {
  const local_seconds local = localSeconds(time);
  // floor rather than truncation keeps the time of day non-negative for dates before 1970.
  const local_days day = floor<days>(local);
  const year_month_day date{day};
  const hh_mm_ss<seconds> clock{local - day};
  // The sign is printed separately, so the division needs the absolute value: -90 becomes '-', 90
  // / 60 = 1 and 90 % 60 = 30, printed as "-01:30".
  const int offset = time.offsetMinutes < 0 ? -time.offsetMinutes : time.offsetMinutes;
  // Microseconds printed as 7 digits (100 ns units) for the round-trip layout.
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%06lld0%c%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()), static_cast<long long>(time.fraction.count()),
                time.offsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
  return text;
}

LocalDateTime addDuration(const LocalDateTime& time, std::chrono::microseconds delta) {
  const microseconds total = time.utc.time_since_epoch() + time.fraction + delta;
  // Rounding down keeps the fraction non-negative: a total of -300000 microseconds gives -1 s and
  // a fraction of 700000, where truncation would give 0 s and -300000.
  const seconds whole = floor<seconds>(total);
  LocalDateTime result = time;
  result.utc = sys_seconds{whole};
  result.fraction = total - whole;
  return result;
}

// The day changes at local midnight: 23:30 UTC with an offset of 60 minutes already belongs to the
// next date.
std::chrono::year_month_day localDate(const LocalDateTime& time) {
  return year_month_day{floor<days>(localSeconds(time))};
}

std::chrono::seconds localTimeOfDay(const LocalDateTime& time) {
  const local_seconds local = localSeconds(time);
  return local - floor<days>(local);
}

LocalDateTime systemNowUtc() {
  // One clock reading supplies both seconds and fraction, so they belong to the same instant.
  const auto now = floor<microseconds>(system_clock::now());
  const auto whole = floor<seconds>(now);
  return LocalDateTime{whole, now - whole, 0};
}

}  // namespace engine
