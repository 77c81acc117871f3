// Toast lines wrap inside the band: at blanks, with words longer than a line broken,
// never splitting a character.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/toast_overlay.h"

namespace {

TEST(ToastText, LongLinesWrapInsideTheBand) {
  const struct {
    const char* text;
    std::size_t lineChars;
    const char* wrapped;
  } cases[] = {
      {"Image Save To Gallery", 43, "Image Save To Gallery"},
      {"You have to Accept this Permission to save Photo On your Gallery.", 43,
       "You have to Accept this Permission to save\nPhoto On your Gallery."},
      {"first\nsecond line", 6, "first\nsecond\nline"},
      {"a /very/long/path/without/blanks", 10, "a\n/very/long\n/path/with\nout/blanks"},
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 3, "\xc3\xa9\xc3\xa9\xc3\xa9\n\xc3\xa9"},
      {"", 43, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(engine::wrapToastText(c.text, c.lineChars), c.wrapped);
  }
}

}  // namespace
