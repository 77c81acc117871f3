// What a capture tells the player: the message on its own line, and a folder or a
// reason shortened in the middle so that both of its ends stay readable.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/toast_overlay.h"
#include "game/capture/gallery_toasts.h"

namespace {

TEST(GalleryToasts, DetailsAreShortenedInTheMiddleOnly) {
  const struct {
    const char* text;
    // The limit counts characters, not bytes: the six two-byte letters cut to 5 keep one at each
    // end, which is 7 bytes with the dots.
    std::size_t maxChars;
    // The three dots count towards the limit, and an odd character left over goes to the tail: 20
    // leaves 17, so 8 from the front and 9 from the end. A limit of 2 has room for dots alone.
    const char* shortened;
  } cases[] = {
      {"/home/ann/Pictures", 40, "/home/ann/Pictures"},
      {"/home/ann/Pictures/Dress Up Star Captures", 20, "/home/an... Captures"},
      {"0123456789", 10, "0123456789"},
      {"0123456789", 9, "012...789"},
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 5, "\xc3\xa9...\xc3\xa9"},
      {"abcdef", 2, ".."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(game::middleShortened(c.text, c.maxChars), c.shortened);
  }
}

TEST(GalleryToasts, TheSavedToastGivesTheFolderOnItsOwnLine) {
  const std::string folder = "/home/someone-with-a-long-name/Pictures/Dress Up Star Captures";
  const std::string toast = game::savedToGalleryToast(folder + "/Dress Up Star_Capture1_2026-12-18_02-51-44.png");
  const std::size_t newline = toast.find('\n');
  // Must stop the test here: npos + 1 wraps to 0, and the second line would then be the whole
  // toast.
  ASSERT_NE(newline, std::string::npos);
  EXPECT_EQ(toast.substr(0, newline), "Image Save To Gallery");
  const std::string second = toast.substr(newline + 1);
  // size() counts bytes, which equals characters here because the folder is plain ASCII.
  EXPECT_LE(second.size(), engine::kToastLineChars);
  EXPECT_EQ(second.substr(0, 6), "/home/") << "the folder's start is kept";
  EXPECT_EQ(second.substr(second.size() - 8), "Captures") << "and its end";
  EXPECT_EQ(engine::wrapToastText(toast), toast) << "no further wrapping: each line fits";

  // A bare file name has no folder to show, so the toast stays one line without a trailing
  // newline.
  EXPECT_EQ(game::savedToGalleryToast("picture.png"), "Image Save To Gallery");
  EXPECT_EQ(game::notSavedToGalleryToast("disk full"), "The picture could not be saved to the gallery\ndisk full");
}

}  // namespace
