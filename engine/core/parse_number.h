#pragma once
// A whole decimal number or a plain decimal fraction ("12", "-0.5", "1e3"), the whole
// of [first, last) or nothing: std::from_chars's rules. libc++ before 17 (the
// browser build's) has no floating-point from_chars; there strtod reads a copy,
// after the same checks from_chars would make.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

// The strtod path, kept callable everywhere so that it is tested against from_chars.
inline bool parseDoubleByStrtod(const char* first, const char* last, double& out) {
  if (first == last) return false;
  // from_chars takes no leading space, plus sign or hexadecimal prefix; strtod does.
  const char c = *first == '-' && last - first > 1 ? first[1] : *first;
  if (!(c >= '0' && c <= '9') && c != '.' && c != 'i' && c != 'I' && c != 'n' && c != 'N') return false;
  for (const char* p = first; p != last; ++p)
    if (*p == 'x' || *p == 'X') return false;
  const std::string copy(first, last);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(copy.c_str(), &end);
  // Out of range is refused, as from_chars refuses it, not read as infinity or zero.
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return false;
  out = value;
  return true;
}

inline bool parseDouble(const char* first, const char* last, double& out) {
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
  return parseDoubleByStrtod(first, last, out);
#else
  const auto [p, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && p == last;
#endif
}

}  // namespace engine
