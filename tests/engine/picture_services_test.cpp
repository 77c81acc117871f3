// The desktop's picture services: the Pictures folder, the gallery folder saver
// and the share sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/device/gallery_saver.h"
#include "engine/device/headless_device.h"
#include "engine/device/picture_file.h"
#include "engine/device/share_sheet.h"
#include "engine/resources/resources.h"
#include "support/test_runtime.h"

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    // Copied before the change, since setenv may invalidate the text that getenv points to.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  // A copy would restore the variable a second time, at the end of its own scope.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Holds the pointer and not a copy, so the name must outlive the object; the callers pass
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

engine::Image grey(int w, int h) {
  engine::Image image(w, h, 3);
  for (auto& b : image.pixels) b = 128;
  return image;
}

TEST(PicturesFolder, FollowsTheUserDirsElseHomePictures) {
  const auto home = testing_support::freshDataDir("pictures-home");
  ScopedEnv h("HOME", home.string());
  // Unset, so that a configuration folder of the user running the test cannot take the place of
  // .config below the temporary home.
  ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
  EXPECT_EQ(engine::desktopPicturesDir(), home / "Pictures") << "nothing configured";

  std::filesystem::create_directories(home / ".config");
  // $HOME stays literal in the file and has to be expanded by whoever reads it. The temporary
  // stream closes at the end of the statement, so the text is written before the lookup.
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
  // "command -v" exits with 0 when the tool is found. The unconfigured case above is checked even
  // where it is missing.
  if (std::system("command -v xdg-user-dir >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdg-user-dir is not installed";
  EXPECT_EQ(engine::desktopPicturesDir(), home / "Fotos");
  std::filesystem::remove_all(home);
}

TEST(GalleryFolder, KeepsEveryPictureAndNoHalfFiles) {
  const auto root = testing_support::freshDataDir("gallery-folder");
  engine::FolderGallerySaver gallery(root);
  const auto first = gallery.saveImage(grey(4, 6), "Star Captures", "Star_Capture{0}_x.png");
  // The same name pattern again: {0} takes the next free number, so the second picture becomes
  // Star_Capture2_x.png beside the first.
  const auto second = gallery.saveImage(grey(4, 6), "Star Captures", "Star_Capture{0}_x.png");
  ASSERT_TRUE(first.saved) << first.error;
  ASSERT_TRUE(second.saved) << second.error;
  EXPECT_EQ(first.file, root / "Star Captures" / "Star_Capture1_x.png");
  EXPECT_EQ(second.file, root / "Star Captures" / "Star_Capture2_x.png");
  int w = 0, h = 0;
  ASSERT_TRUE(engine::readPngSize(second.file, w, h));
  // Width and height differ on purpose, so swapped values would show.
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 6);
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(root / "Star Captures")) {
    ++files;
    EXPECT_EQ(entry.path().extension(), ".png") << "no temporary file is left";
  }
  EXPECT_EQ(files, 2u);
  std::filesystem::remove_all(root);
}

// Another program saves into the album under the name just chosen, between the
// choice and the move: its file is kept and the picture takes the next free name;
// when that happens at every name tried, the save fails and leaves nothing behind.
TEST(GalleryFolder, AFileMadeUnderTheChosenNameMeanwhileIsKept) {
  constexpr const char* kTheirs = "another program's picture";
  struct Case {
    int madeMeanwhile;  // how many chosen names get a file before the move
    bool saved;
  };
  // With 2 names taken, look1 and look2 go to the other program and the picture becomes look3.
  // 1000 is more than the saver tries, so it has to give up.
  for (const Case& c : {Case{2, true}, Case{1000, false}}) {
    SCOPED_TRACE(c.madeMeanwhile);
    const auto root = testing_support::freshDataDir("gallery-race");
    engine::FolderGallerySaver gallery(root);
    int made = 0;
    gallery.setBeforePlacing([&](const std::filesystem::path& file) {
      // Called after a name is chosen and before the picture is moved there. made also counts
      // calls that write nothing: the first case ends at 3 calls but 2 files, hence the min() in
      // the check below.
      if (made++ < c.madeMeanwhile) std::ofstream(file) << kTheirs;
    });
    const auto result = gallery.saveImage(grey(4, 6), "Album", "look{0}.png");
    ASSERT_EQ(result.saved, c.saved) << result.error;
    std::size_t theirs = 0, files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root / "Album")) {
      ++files;
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      if (text.str() == kTheirs) ++theirs;
    }
    EXPECT_EQ(theirs, static_cast<std::size_t>(std::min(made, c.madeMeanwhile))) << "every file made meanwhile is kept";
    if (c.saved) {
      EXPECT_EQ(result.file, root / "Album" / "look3.png");
      int w = 0, h = 0;
      ASSERT_TRUE(engine::readPngSize(result.file, w, h));
      EXPECT_EQ(w, 4);
      // Two files of the other program and the picture itself.
      EXPECT_EQ(files, 3u) << "no temporary file is left";
    } else {
      EXPECT_NE(result.error.find("was taken before the picture got there"), std::string::npos) << result.error;
      EXPECT_EQ(files, theirs) << "no temporary file is left";
    }
    std::filesystem::remove_all(root);
  }
}

TEST(PictureFile, AFailedWriteKeepsTheEarlierFile) {
  const auto dir = testing_support::freshDataDir("picture-file");
  const auto file = dir / "pic.png";
  std::string error;
  ASSERT_TRUE(engine::writePictureFile(file, grey(2, 2), error)) << error;
  // A picture the encoder refuses (no pixels for its size) stands in for a full disk.
  engine::Image broken;
  // A size of 5 by 5 with an empty pixel buffer; the 2 by 2 picture written before must still be
  // there afterwards.
  broken.width = 5;
  broken.height = 5;
  EXPECT_FALSE(engine::writePictureFile(file, broken, error));
  EXPECT_FALSE(error.empty());
  int w = 0, h = 0;
  ASSERT_TRUE(engine::readPngSize(file, w, h));
  EXPECT_EQ(w, 2) << "the earlier picture is whole";
  // pic.png is a regular file, so no folder can be made at that path and the write has to report
  // failure.
  EXPECT_FALSE(engine::writePictureFile(file / "below-a-file.png", grey(2, 2), error)) << "a file where a folder should be";
  std::filesystem::remove_all(dir);
}

TEST(ShareSheet, OpensTheFileAndSaysWhereItIs) {
  const auto dir = testing_support::freshDataDir("share-sheet");
  const auto file = dir / "shared.png";
  std::string error;
  ASSERT_TRUE(engine::writePictureFile(file, grey(2, 2), error));
  engine::HeadlessDevice device;
  std::vector<std::filesystem::path> opened;
  bool opens = true;
  // Takes the place of the desktop's opener: it notes the file and answers as the flag says. The
  // flag is captured by reference, so changing it later makes the same sheet fail.
  engine::DesktopShareSheet sheet(device, [&](const std::filesystem::path& f, std::string& why) {
    opened.push_back(f);
    if (!opens) why = "no application for PNG files";
    return opens;
  });

  EXPECT_TRUE(sheet.share({"look at this", {file}}, error));
  EXPECT_EQ(opened, std::vector<std::filesystem::path>{file});
  ASSERT_EQ(device.toasts().size(), 1u);
  EXPECT_EQ(device.toasts()[0].text, "Picture saved to " + file.string());

  // This file does not exist; the error must say so before an opener's reason could come into
  // play.
  EXPECT_FALSE(sheet.share({"", {dir / "missing.png"}}, error));
  EXPECT_NE(error.find("missing"), std::string::npos);
  opens = false;
  EXPECT_FALSE(sheet.share({"", {file}}, error));
  EXPECT_EQ(error, "no application for PNG files");
  EXPECT_EQ(device.toasts().size(), 1u) << "only a picture that was opened is announced";
  // Refused requests are recorded as well: one success, one missing file, one opener failure.
  EXPECT_EQ(sheet.requests().size(), 3u);
  std::filesystem::remove_all(dir);
}

}  // namespace
