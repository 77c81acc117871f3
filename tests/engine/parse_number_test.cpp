// The browser build reads decimal numbers with strtod (its libc++ has no
// floating-point from_chars): both ways must accept and refuse the same texts.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/parse_number.h"

namespace {

TEST(ParseNumber, StrtodPathAgreesWithFromChars) {
  const char* cases[] = {"12", "-0.5", "1e3", "2.5E-2", ".5", "5.", "0", "-0", "007", "1e308", "1e999", "-1e999", "1e-400",
                         "", "-", "+1", " 1", "1 ", "0x1p3", "1..2", "1e", "abc", "1,5", "inf", "-nan"};
  for (const char* text : cases) {
    const std::string s = text;
    double viaFromChars = -7, viaStrtod = -7;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), viaFromChars);
    const bool fromCharsOk = ec == std::errc() && p == s.data() + s.size();
    const bool strtodOk = engine::parseDoubleByStrtod(s.data(), s.data() + s.size(), viaStrtod);
    EXPECT_EQ(strtodOk, fromCharsOk) << "'" << s << "'";
    if (strtodOk && fromCharsOk && !std::isnan(viaFromChars)) {
      EXPECT_EQ(viaStrtod, viaFromChars) << "'" << s << "'";
    }
  }
}

}  // namespace
