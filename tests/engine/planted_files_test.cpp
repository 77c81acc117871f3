// Files of the data folder that someone else put there: a link, a FIFO, a folder or
// a damaged text under a name the game reads, writes or appends to. No read may hang
// or throw, no write may follow a link, and an appended file never grows past its limit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "engine/device/gallery_saver.h"
#include "engine/device/picture_file.h"
#include "engine/log/log.h"
#include "engine/prefs/safe_files.h"
#include "game/game_settings.h"
#include "services/ads/ad_fill.h"
#include "services/ads/consent_platform.h"
#include "services/analytics/analytics_sink.h"
#include "services/analytics/json_lines_sink.h"
#include "support/test_runtime.h"
#include "support/time_and_log.h"

namespace {

namespace fs = std::filesystem;
using testing_support::logged;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
// The temporary stream is closed when the statement ends, so the content is in place before the
// code under test opens the file.
void writeAll(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

bool anyNamed(const fs::path& dir, const std::string& prefix) {
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind(prefix, 0) == 0) return true;
  return false;
}

services::ConsentPlatform consentIn(const fs::path& dir) {
  // The second callback runs the function it is handed at once, whatever the number passed, so a
  // test need not wait for scheduled work.
  return services::ConsentPlatform(dir, [] { return true; }, [](double, std::function<void()> f) { f(); });
}

engine::Image smallPicture() {
  engine::Image rgb(2, 2, 3);
  for (auto& p : rgb.pixels) p = 200;
  return rgb;
}

class PlantedFilesTest : public ::testing::Test {
 protected:
  // victim_ is built from dir_, so dir_ must stay declared before it: members are initialised in
  // order of declaration.
  PlantedFilesTest() : dir_(testing_support::freshDataDir("planted")), victim_(dir_ / "victim.txt") {
    writeAll(victim_, "precious");
    // This log is shared by the whole process; messages left by earlier tests could otherwise
    // satisfy a check here.
    engine::log().clearHistory();
  }
  ~PlantedFilesTest() override { fs::remove_all(dir_); }
  fs::path dir_;
  fs::path victim_;
};

// A link at each name the game writes, whether the temp name it used to write
// through or the file itself: the write lands in the data folder and the link's
// target keeps its content.
TEST_F(PlantedFilesTest, NoWriteFollowsAPlantedLink) {
  struct Case {
    const char* what;
    const char* link;  // relative to the data folder
    std::function<void(const fs::path& dir)> write;
  };
  // The rows cover final names as well as temporary ones beside them, since a link at either could
  // redirect a write. Most rows expect the write to succeed in spite of the link; the analytics
  // sink refuses with an exception instead.
  const Case cases[] = {
      {"consent temp", "consent.json.tmp", [](const fs::path& d) { consentIn(d).Update({}, [](auto) {}); }},
      {"consent file", "consent.json", [](const fs::path& d) { consentIn(d).Update({}, [](auto) {}); }},
      {"share picture temp", "Palvenor/.TempImages1.png.part",
       [](const fs::path& d) {
         std::string error;
         EXPECT_TRUE(engine::writePictureFile(d / "Palvenor/TempImages1.png", smallPicture(), error)) << error;
       }},
      {"share picture", "Palvenor/TempImages1.png",
       [](const fs::path& d) {
         std::string error;
         EXPECT_TRUE(engine::writePictureFile(d / "Palvenor/TempImages1.png", smallPicture(), error)) << error;
       }},
      {"gallery temp", "Album/.look.png.part",
       [](const fs::path& d) { EXPECT_TRUE(engine::FolderGallerySaver(d).saveImage(smallPicture(), "Album", "look.png").saved); }},
      {"log", "dressup.log",
       [](const fs::path& d) {
         engine::Log log;
         log.setEcho(false);
         log.setFile(d / "dressup.log");
         log.info("a line of the game");
       }},
      {"rotated log", "dressup.log.1",
       [](const fs::path& d) {
         engine::Log log;
         log.setEcho(false);
         log.setFileLimit(1024);
         log.setFile(d / "dressup.log");
         // A line is 91 bytes: 24 for the time, 6 for "[Log] ", 60 letters and the newline. Eleven
         // fit into 1024, so 40 lines rotate several times onto the name where the link stands.
         for (int i = 0; i < 40; ++i) log.info(std::string(60, 'x'));
       }},
      {"analytics", "analytics.jsonl",
       [](const fs::path& d) {
         services::JsonLinesSink sink(d / "analytics.jsonl", nullptr);
         EXPECT_THROW(sink.record("firebase", "LogEvent", "level_start", {}), services::AnalyticsSinkError);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path link = dir_ / c.link;
    // The link's folder must exist before the link can be made; Palvenor and Album are not there
    // at the start of a row.
    fs::create_directories(link.parent_path());
    fs::create_symlink(victim_, link);
    c.write(dir_);
    EXPECT_EQ(readAll(victim_), "precious");
    // remove_all and remove delete a link itself and do not follow it, so the victim survives the
    // cleanup for the next row.
    fs::remove_all(dir_ / "Palvenor");
    fs::remove_all(dir_ / "Album");
    for (const char* name : {"consent.json", "consent.json.tmp", "dressup.log", "dressup.log.1", "analytics.jsonl"})
      fs::remove(dir_ / name);
  }
}

// consent.json and ads_sim.json that are no JSON object of ours: read without
// blocking or throwing, set aside, and the defaults apply.
TEST_F(PlantedFilesTest, ADamagedConsentOrAdvertFileIsSetAside) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> plant;
  };
  // The first text lacks its closing brace; the list is valid JSON but not an object; the last is
  // a valid object refused for its size alone, 300 << 10 = 307,200 letters. The FIFO has no
  // writer, so an ordinary blocking open for reading would wait forever.
  const Case cases[] = {
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
      {"not JSON", [](const fs::path& f) { writeAll(f, "{\"status\": \"Obtained\""); }},
      {"a list", [](const fs::path& f) { writeAll(f, "[1, 2]"); }},
      {"too large", [](const fs::path& f) { writeAll(f, "{\"x\": \"" + std::string(300 << 10, 'a') + "\"}"); }},
  };
  // Both files go through all five kinds of damage, as each has its own loader and its own
  // defaults to fall back on.
  for (const char* name : {services::kConsentFile, services::kAdSimulationFile}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name) + " " + c.what);
      engine::log().clearHistory();
      const fs::path file = dir_ / name;
      c.plant(file);
      if (std::string(name) == services::kConsentFile) {
        EXPECT_EQ(consentIn(dir_).consentStatus(), services::ConsentStatus::Unknown);
      } else {
        const services::AdSimulation sim = services::loadAdSimulation(dir_);
        EXPECT_TRUE(sim.consentRegulated);
        EXPECT_EQ(sim.fill.fill(services::AdNetwork::Admob, services::AdFormat::Banner), services::Fill::Loaded);
      }
      // symlink_status looks at the name itself, so even a dangling link left there would count as
      // present.
      EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << "set aside";
      // Just the start of the new name is compared; what follows "damaged-" is left open.
      EXPECT_TRUE(anyNamed(dir_, std::string(name) + ".damaged-"));
      EXPECT_TRUE(logged(file.string() + " is damaged"));
      // Clears the planted entry and its set-aside copy, so the next row cannot pass on a leftover
      // of this one.
      for (const auto& e : fs::directory_iterator(dir_))
        if (e.path() != victim_) fs::remove_all(e.path());
    }
  }
}

// Inside a good file, an unknown key or a value of the wrong type is named with
// its file and what was expected; the rest of the file still applies.
TEST_F(PlantedFilesTest, UnknownKeysAndWrongTypesAreNamed) {
  struct Case {
    const char* file;
    const char* content;
    const char* warning;
  };
  // The third column is the part of the log message that names the key and, for a wrong type, what
  // was expected. Nested keys appear with their path, such as ads.admob.bannerIds.
  const Case cases[] = {
      {"consent.json", R"({"status": 5, "personalised": true})", "\"status\" should be Unknown, NotRequired, Required or Obtained, is 5"},
      {"consent.json", R"({"status": "Obtained", "personalised": "yes"})", "\"personalised\" should be true or false, is \"yes\""},
      {"consent.json", R"({"status": "Obtained", "colour": 1})", "unknown key \"colour\""},
      {"ads_sim.json", R"({"fil": {"Admob": {"all": "failing"}}})", "unknown key \"fil\""},
      {"ads_sim.json", R"({"seconds": {"lod": 1}})", "unknown key seconds.lod"},
      {"ads_sim.json", R"({"seconds": 3})", "\"seconds\" should be an object of seconds, is 3"},
      {"ads_sim.json", R"({"advertisingId": 5})", "advertisingId should be a text or null, is 5"},
      {"settings.json", R"({"productName": 5})", "\"productName\" should be a text, is 5"},
      {"settings.json", R"({"links": {"privacy": "https://example.com"}})", "unknown key \"links.privacy\""},
      {"settings.json", R"({"ads": {"admob": {"bannerIds": "one"}}})", "\"ads.admob.bannerIds\" should be a list of texts"},
      {"settings.json", R"({"ads": {"debugBuild": 1}})", "\"ads.debugBuild\" should be true or false, is 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.content);
    // Cleared per row, so a warning from an earlier row cannot stand in for one that is missing.
    engine::log().clearHistory();
    const fs::path file = dir_ / c.file;
    writeAll(file, c.content);
    const std::string name = c.file;
    if (name == "consent.json") {
      const services::ConsentPlatform consent = consentIn(dir_);
      // Where the status is valid, a bad or unknown second key must not cost it. The row with
      // status 5 has no good status to keep and skips this check.
      if (std::string(c.content).find("\"Obtained\"") != std::string::npos) {
        EXPECT_EQ(consent.consentStatus(), services::ConsentStatus::Obtained) << "the good key still applies";
      }
    } else if (name == "ads_sim.json") {
      // The returned simulation is not needed; the warnings logged while loading are what counts
      // here.
      services::loadAdSimulation(dir_);
    } else {
      game::checkSettings(engine::Settings::load(file));
    }
    // Path and reason are looked up separately, so they need not stand next to each other in the
    // text.
    EXPECT_TRUE(logged(file.string())) << "the file is named";
    EXPECT_TRUE(logged(c.warning));
    fs::remove(file);
  }
}

// The log and the analytics file: appended only to a regular file, rotated at
// their limit, and when rotation fails they stop, saying so once, rather than grow.
TEST_F(PlantedFilesTest, AppendedFilesStayWithinTheirLimit) {
  {
    SCOPED_TRACE("a folder where the rotated log goes");
    // A folder under the rotated name keeps the full log from being moved there.
    fs::create_directory(dir_ / "dressup.log.1");
    engine::Log log;
    log.setEcho(false);
    log.setFileLimit(2048);
    log.setFile(dir_ / "dressup.log");
    // At roughly 125 bytes a line this is over 60,000 bytes against a limit of 2048, so the log
    // has to stop writing.
    for (int i = 0; i < 500; ++i) log.warning("warning " + std::to_string(i) + std::string(80, '.'));
    EXPECT_LE(fs::file_size(dir_ / "dressup.log"), 2048u);
    int said = 0;
    // Adds 1 for each message with the complaint. It lands in the history of the same log, where
    // one per refused line would show up as hundreds.
    for (const auto& m : log.history()) said += m.text.find("cannot rotate") != std::string::npos;
    EXPECT_EQ(said, 1) << "said once";
  }
  {
    SCOPED_TRACE("a FIFO as the log");
    ASSERT_EQ(::mkfifo((dir_ / "fifo.log").c_str(), 0644), 0);
    engine::Log log;
    log.setEcho(false);
    log.setFile(dir_ / "fifo.log");  // returns at once: no reader is waited for
    log.info("after");
    // find() giving 0 means the message starts with this text. It is the first entry because
    // setFile reports the refusal before "after" is logged.
    EXPECT_EQ(log.history().front().text.find("the log file is not written"), 0u) << log.history().front().text;
  }
  {
    SCOPED_TRACE("analytics.jsonl rotates as the log does");
    services::JsonLinesSink sink(dir_ / "analytics.jsonl", nullptr);
    sink.setFileLimit(4096);
    // The level is the record's number, so the last record can be recognised by its 199 after the
    // rotations.
    for (int i = 0; i < 200; ++i) sink.record("firebase", "LogEvent", "level_start", {{"level", i}});
    EXPECT_LE(fs::file_size(dir_ / "analytics.jsonl"), 4096u);
    EXPECT_LE(fs::file_size(dir_ / "analytics.jsonl.1"), 4096u);
    const std::string last = readAll(dir_ / "analytics.jsonl");
    EXPECT_NE(last.find("\"level\":199"), std::string::npos) << "the newest record is in the current file";
  }
}

}  // namespace
