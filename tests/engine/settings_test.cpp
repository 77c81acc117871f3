// Product settings: dotted keys, typed getters, clear errors, and the shipped file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "engine/resources/resources.h"
#include "engine/settings/settings.h"
#include "support/scene_fixture.h"

using engine::Settings;
using engine::SettingsError;

namespace {

// Writes small JSON files into a temporary folder, loads them through Settings and checks the
// values or the text of the SettingsError. Loading takes a file path, or a Resources that looks
// through the content folders, with an optional path that wins over them. The typed getters then
// take dotted keys and throw when the value is missing or has the wrong type. The last test loads
// the shipped settings file instead and checks that the listed keys are there.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("dressup-settings-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left behind.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "content");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path write(const std::string& relative, const std::string& text) {
    auto file = dir / relative;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // caller loads it. The parent folder must already exist; SetUp makes only `content`.
    std::ofstream(file) << text;
    return file;
  }
  std::filesystem::path dir;
};

TEST_F(SettingsTest, ReadsDottedKeysWithTypedGetters) {
  const auto file = write("s.json", R"({"productName": "Star", "links": {"privacyPolicy": "https://p"},
    "ads": {"every": 3, "ratio": 0.25, "on": true, "key": ""}})");
  const Settings s = Settings::load(file);
  EXPECT_EQ(s.text("productName"), "Star");
  EXPECT_EQ(s.text("links.privacyPolicy"), "https://p");
  EXPECT_EQ(s.number("ads.every"), 3);
  EXPECT_DOUBLE_EQ(s.decimal("ads.ratio"), 0.25);
  // A whole number may be read as a decimal; the reverse is an error, as the "decimal as number"
  // case shows.
  EXPECT_DOUBLE_EQ(s.decimal("ads.every"), 3.0);
  EXPECT_TRUE(s.flag("ads.on"));
  // Empty text is a value, not a missing key.
  EXPECT_EQ(s.text("ads.key"), "");
  EXPECT_EQ(s.find("links.privacyPolicy"), "https://p");
  EXPECT_EQ(s.find("links.storePage"), std::nullopt);
  // A path that goes on below a text value counts as absent: find gives nullopt and does not
  // throw.
  EXPECT_EQ(s.find("productName.deeper"), std::nullopt);
  EXPECT_TRUE(s.has("links"));
}

TEST_F(SettingsTest, ErrorsNameTheFileAndTheKey) {
  // 9999999999 does not fit in 32 bits, and "huge" is the largest unsigned 64-bit number, beyond
  // the signed range. Both must be refused rather than wrapped round.
  const auto file = write("s.json", R"({"productName": "Star", "links": {"storePage": "x"}, "count": 2.5, "big": 9999999999,
    "huge": 18446744073709551615})");
  const Settings s = Settings::load(file);
  struct Case {
    const char* label;
    // The getter is wrapped in a function so that it throws inside the try block below and not
    // while the table is built.
    std::function<void()> get;
    const char* message;
  };
  const Case cases[] = {
      {"missing", [&] { s.text("links.privacyPolicy"); }, "missing key \"links.privacyPolicy\""},
      {"group as text", [&] { s.text("links"); }, "\"links\" should be text"},
      {"text as number", [&] { s.number("productName"); }, "\"productName\" should be a whole number, is \"Star\""},
      {"decimal as number", [&] { s.number("count"); }, "should be a whole number, is 2.5"},
      {"too big", [&] { s.number("big"); }, "should be a whole number"},
      {"above the signed range", [&] { s.number("huge"); }, "should be a whole number, is 18446744073709551615"},
      {"find of a non-text", [&] { (void)s.find("count"); }, "\"count\" should be text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      c.get();
      // Reached only when the getter did not throw.
      ADD_FAILURE() << "no error";
    } catch (const SettingsError& e) {
      EXPECT_TRUE(contains(e.what(), "settings (" + file.string() + ")")) << e.what();
      EXPECT_TRUE(contains(e.what(), c.message)) << e.what();
    }
  }
}

// Files a settings loader must refuse with its own error, naming the file and the line.
TEST_F(SettingsTest, HostileFilesGiveTheLoadersError) {
  struct Case {
    const char* label;
    std::string text;
    const char* message;
  };
  // The columns point at the offending character. In the second case the opening brace is level 1
  // and the first bracket, at column 6, is level 2, so level 201 falls on column 205.
  const Case cases[] = {
      {"number out of range", "{\n \"ads\": {\"every\": 1e400}}", "line 2, column 19: number 1e400 is out of range"},
      {"nested too deep", "{\"a\":" + std::string(100000, '[') + "}", "line 1, column 205: nested deeper than 200 levels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto file = write("hostile.json", c.text);
    try {
      Settings::load(file);
      ADD_FAILURE() << "no error";
    } catch (const SettingsError& e) {
      EXPECT_TRUE(contains(e.what(), "settings (" + file.string() + "): " + c.message)) << e.what();
      // The nested file holds over 100000 characters, so this bound shows that the message does
      // not quote the whole content.
      EXPECT_LT(std::string(e.what()).size(), 300u);
    }
  }
}

TEST_F(SettingsTest, FindsTheFileOrReportsWhyNot) {
  // The content folder exists but is still empty, so the first load has to fail; the same object
  // finds the file once it is written.
  engine::Resources resources({dir / "content"});
  try {
    Settings::load(resources);
    ADD_FAILURE() << "no error";
  } catch (const SettingsError& e) {
    EXPECT_TRUE(contains(e.what(), "no settings.json in the content folders")) << e.what();
  }
  write("content/settings.json", R"({"productName": "From content"})");
  EXPECT_EQ(Settings::load(resources).text("productName"), "From content");
  const auto other = write("other.json", R"({"productName": "From the command line"})");
  EXPECT_EQ(Settings::load(resources, other).text("productName"), "From the command line");
  // A path given explicitly must exist: there is no falling back to the settings.json in the
  // content folder, which is present by now.
  EXPECT_THROW(Settings::load(resources, dir / "absent.json"), SettingsError);

  write("bad.json", "{\"productName\": \"x\",\n  \"links\" {}}");
  try {
    Settings::load(dir / "bad.json");
    ADD_FAILURE() << "no error";
  } catch (const SettingsError& e) {
    // On the second line, two spaces, "links" in quotes and one more space fill ten columns, so
    // column 11 is the brace that stands where a colon belongs.
    EXPECT_TRUE(contains(e.what(), "bad.json): line 2, column 11")) << e.what();
  }
}

TEST(ShippedSettings, HaveEveryKeyTheGameReads) {
  const Settings s = Settings::load(testing_support::shippedContentDirs().back() / "settings.json");
  for (const char* key : {"productName", "applicationId", "links.privacyPolicy", "links.storePage", "links.developerPage",
                          "links.videoChannel", "ads.appKey", "ads.bannerUnit", "ads.interstitialUnit", "ads.rewardedUnit",
                          "shareText", "links.storeAppDetails", "ads.admob.appId", "ads.max.sdkKey", "ads.max.bannerId",
                          "ads.max.interstitialId", "ads.max.rewardedId", "ads.consentDebug.geography"}) {
    SCOPED_TRACE(key);
    // text() throws for a missing key and for a value that is not text, so this checks both. An
    // empty string passes.
    EXPECT_NO_THROW(s.text(key));
  }
  for (const char* list : {"ads.admob.bannerIds", "ads.admob.mrecIds", "ads.admob.interstitialIds", "ads.admob.rewardedIds",
                           "ads.admob.appOpenIds", "ads.consentDebug.testDeviceIds"}) {
    SCOPED_TRACE(list);
    // An ASSERT, because the next lines dereference the pointer, which is null for a missing key.
    ASSERT_NE(s.value(list), nullptr);
    EXPECT_TRUE(s.value(list)->is_array());
    EXPECT_FALSE(s.value(list)->empty());
  }
  ASSERT_NE(s.value("links.promotedGames"), nullptr);
  // Unlike the lists above, this one may be empty.
  EXPECT_TRUE(s.value("links.promotedGames")->is_array());
}

}  // namespace
