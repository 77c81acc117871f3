// What a long session and a damaged data folder must not do: keep every analytics
// record, leave finished children as zombies, search an album for ever, follow a
// content link out of its folder, keep the player unaware that nothing is saved,
// or report a lost save that was never lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/runtime.h"
#include "engine/device/child_processes.h"
#include "engine/device/desktop_device.h"
#include "engine/device/gallery_saver.h"
#include "engine/device/headless_device.h"
#include "engine/device/share_sheet.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/resources/resources.h"
#include "services/analytics/json_lines_sink.h"
#include "support/test_runtime.h"
#include "support/time_and_log.h"

namespace {

namespace fs = std::filesystem;
using testing_support::logged;

void writeAll(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// PATH set for one test, given back after it.
class PathFor {
 public:
  explicit PathFor(const fs::path& dir) : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    ::setenv("PATH", dir.c_str(), 1);
  }
  ~PathFor() { ::setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

TEST(SessionBounds, AnalyticsKeepsOnlyTheLatestRecordsInMemory) {
  services::JsonLinesSink sink({}, nullptr);
  for (std::size_t i = 0; i < services::JsonLinesSink::kKeptRecords + 700; ++i)
    sink.record("firebase", "LogEvent", "e" + std::to_string(i), {});
  ASSERT_EQ(sink.records().size(), services::JsonLinesSink::kKeptRecords);
  EXPECT_EQ(sink.records().back().event, "e" + std::to_string(services::JsonLinesSink::kKeptRecords + 699));
}

// A share's opener (here a stand-in that exits at once) is reaped by the next
// frames, not left a zombie until the game exits.
TEST(SessionBounds, AnEndedOpenerIsReapedByTheNextFrames) {
  const fs::path bin = testing_support::freshDataDir("opener-bin");
  writeAll(bin / "xdg-open", "#!/bin/sh\nexit 0\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  testing_support::TestRuntime t("opener");
  {
    PathFor path(bin);
    std::string error;
    ASSERT_TRUE(engine::openWithDefaultApplication(bin / "picture.png", error)) << error;
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  pid_t left = 0;
  while (std::chrono::steady_clock::now() < until) {
    t.rt->advanceFixed();
    int status = 0;
    left = ::waitpid(-1, &status, WNOHANG);
    if (left != 0) break;  // a zombie (> 0) or no child at all (-1)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(left, -1) << "the ended opener was still a zombie";
  EXPECT_EQ(engine::runningChildren(), 0u);
}

// The privacy link with no browser opener: a toast says so, as a failed share does.
TEST(SessionBounds, ALinkWithoutABrowserSaysSoOnScreen) {
  const fs::path empty = testing_support::freshDataDir("no-opener");
  PathFor path(empty);
  engine::DesktopDevice device(empty);
  device.setAllowedUrls({"https://example.com/privacy"});
  device.openUrl("https://example.com/privacy");
  const auto toast = device.toastShowing();
  ASSERT_TRUE(toast.has_value());
  EXPECT_NE(toast->find("could not be opened"), std::string::npos) << *toast;
}

// Only a name that exists is taken: an album whose names cannot be looked up fails
// the save with the reason instead of searching for ever.
TEST(SessionBounds, AnAlbumThatCannotBeSearchedFailsTheSave) {
  const fs::path root = testing_support::freshDataDir("album");
  const std::string tooLong = std::string(300, 'n') + "{0}.png";
  std::string error;
  EXPECT_FALSE(engine::uniqueGalleryName(root, tooLong, error).has_value());
  EXPECT_NE(error.find("File name too long"), std::string::npos) << error;
  engine::Image rgb(1, 1, 3);
  const engine::GallerySaveResult saved = engine::FolderGallerySaver(root).saveImage(rgb, "Album", tooLong);
  EXPECT_FALSE(saved.saved);
  EXPECT_FALSE(saved.error.empty());
}

// Content links may point within their content folder, never out of it.
TEST(SessionBounds, ContentLinksStayInsideTheirFolder) {
  const fs::path base = testing_support::freshDataDir("content-links");
  const fs::path root = base / "content", outside = base / "outside";
  writeAll(outside / "secret.json", "{}");
  writeAll(outside / "sprites" / "far.png", "x");
  writeAll(root / "templates" / "real.json", "{}");
  fs::create_symlink(root / "templates" / "real.json", root / "templates" / "inside.json");
  fs::create_symlink(outside / "secret.json", root / "templates" / "leak.json");
  fs::create_directories(root / "scenes");
  fs::create_symlink(outside / "secret.json", root / "scenes" / "Leak.json");
  fs::create_symlink(outside / "sprites", root / "sprites");
  engine::Resources resources({root});
  struct Case {
    const char* path;
    bool found;
  };
  for (const Case& c : {Case{"templates/real.json", true}, Case{"templates/inside.json", true},
                        Case{"templates/leak.json", false}, Case{"scenes/Leak.json", false},
                        Case{"sprites/far.png", false}}) {
    SCOPED_TRACE(c.path);
    engine::log().clearHistory();
    EXPECT_EQ(resources.locate(c.path).has_value(), c.found);
    EXPECT_EQ(logged("leads out of its content folder"), !c.found);
  }
}

// A save that cannot be written this session is shown on screen at start and again
// when something would have been saved, not only in the log.
TEST(SessionBounds, AReadOnlySessionTellsThePlayer) {
  const fs::path base = testing_support::freshDataDir("read-only");
  writeAll(base / "a-file", "x");
  engine::RuntimeOptions o;
  o.dataDir = base / "a-file" / "data";  // a part of the path is a file: nothing can be saved
  o.logToFile = false;
  auto device = std::make_unique<engine::HeadlessDevice>();
  engine::HeadlessDevice& d = *device;
  engine::Runtime rt(o, std::move(device));
  ASSERT_FALSE(rt.prefs().writable());
  ASSERT_EQ(d.toasts().size(), 1u);
  EXPECT_EQ(d.toasts()[0].text, engine::kReadOnlyAtStart);
  rt.prefs().setInt("TotalCoins", 50);
  EXPECT_FALSE(rt.prefs().flush());
  ASSERT_EQ(d.toasts().size(), 2u);
  EXPECT_EQ(d.toasts()[1].text, engine::kNotSavedNow);
}

// After a kill between the two renames of a save, the message names the save that
// was restored and says that nothing that had been saved is lost.
TEST(SessionBounds, TheRestoreMessageSaysWhatWasLost) {
  const fs::path dir = testing_support::freshDataDir("restore-message");
  const fs::path file = dir / "prefs.json";
  {
    engine::PreferenceStore store(file);
    store.setInt("coins", 7);
    ASSERT_TRUE(store.flush());
  }
  fs::rename(file, dir / "prefs.json.prev");  // the first rename done, the second not
  engine::log().clearHistory();
  engine::PreferenceStore restored(file);
  EXPECT_EQ(restored.getInt("coins"), 7);
  EXPECT_TRUE(logged("restored the save before it, from " + (dir / "prefs.json.prev").string() + " (written "));
  EXPECT_TRUE(logged("nothing that had been saved"));
  EXPECT_FALSE(logged("changes of the last save are lost"));
}

}  // namespace
