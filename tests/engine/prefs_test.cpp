#include "engine/prefs/preference_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "engine/log/log.h"
#include "engine/prefs/faulty_file_ops.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Fault = FaultyFileOps::Fault;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeAll(const fs::path& file, const std::string& data) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << data;
}

// Temp folder per test; collects what the store sends to the global log.
class PrefsTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "prefs_test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "prefs.json";
    log().setEcho(false);
    listener_ = log().addListener([this](const LogMessage& m) {
      if (m.kind == LogKind::Error) errors_.push_back(m.text);
      if (m.kind == LogKind::Warning) warnings_.push_back(m.text);
    });
  }
  void TearDown() override {
    log().removeListener(listener_);
    log().setEcho(true);
    fs::remove_all(dir_);
  }

  std::vector<fs::path> filesInDir() const {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
  fs::path file_;
  int listener_ = 0;
  std::vector<std::string> errors_;
  std::vector<std::string> warnings_;
};

TEST_F(PrefsTest, ValuesSurviveRestart) {
  struct IntCase {
    const char* key;
    int value;
  };
  struct StringCase {
    const char* key;
    const char* value;
  };
  const IntCase ints[] = {{"coins", 40}, {"Coins", -7}, {"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0},
                          {"\xE7\x9D\x80\xE6\x9B\xBF", 3}};  // CJK key
  const StringCase strings[] = {{"name", "Ava"},
                                {"NAME", "other"},
                                {"empty", ""},
                                {"emoji", "\xF0\x9F\x91\x97 dress"},
                                {"\xC3\xA9t\xC3\xA9", "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
                                {"quotes", "a \"b\" \\ c\n\td"},
                                {"", "empty key"}};
  {
    PreferenceStore store(file_);
    for (const auto& c : ints) store.setInt(c.key, c.value);
    for (const auto& c : strings) store.setString(c.key, c.value);
    ASSERT_TRUE(store.flush());
  }
  PreferenceStore store(file_);
  for (const auto& c : ints) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(store.hasKey(c.key));
    EXPECT_EQ(store.getInt(c.key, 999), c.value);
  }
  for (const auto& c : strings) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.getString(c.key, "default"), c.value);
  }
  EXPECT_FALSE(store.hasKey("COINS"));  // keys are case-sensitive
  EXPECT_FALSE(store.dirty());
  EXPECT_TRUE(errors_.empty());
  EXPECT_TRUE(warnings_.empty());
  EXPECT_EQ(store.toJson()["ints"].size(), std::size(ints));
  EXPECT_EQ(store.toJson()["strings"].size(), std::size(strings));
}

TEST_F(PrefsTest, DefaultsForMissingKeysAndOtherType) {
  PreferenceStore store(file_);
  store.setInt("level", 5);
  store.setString("outfit", "red");
  struct Case {
    const char* key;
    int intDefault;
    const char* stringDefault;
    int expectInt;
    const char* expectString;
  };
  const Case cases[] = {
      {"missing", 12, "none", 12, "none"},
      {"level", 12, "none", 5, "none"},    // int key: string read gives the default
      {"outfit", 12, "none", 12, "red"},   // string key: int read gives the default
      {"Level", 12, "none", 12, "none"},   // other case is another key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.getInt(c.key, c.intDefault), c.expectInt);
    EXPECT_EQ(store.getString(c.key, c.stringDefault), c.expectString);
  }
  EXPECT_EQ(store.getInt("missing"), 0);
  EXPECT_EQ(store.getString("missing"), "");
}

TEST_F(PrefsTest, SettingOtherTypeReplacesValueAndPersists) {
  {
    PreferenceStore store(file_);
    store.setString("a", "text");
    store.setInt("a", 3);
    store.setInt("b", 4);
    store.setString("b", "four");
    store.setInt("gone", 1);
    store.deleteKey("gone");
    ASSERT_TRUE(store.flush());
  }
  PreferenceStore store(file_);
  EXPECT_EQ(store.getInt("a", -1), 3);
  EXPECT_EQ(store.getString("a", "def"), "def");
  EXPECT_EQ(store.getString("b"), "four");
  EXPECT_EQ(store.getInt("b", -1), -1);
  EXPECT_FALSE(store.hasKey("gone"));
  EXPECT_EQ(store.toJson(), nlohmann::json::parse(R"({"ints":{"a":3},"strings":{"b":"four"}})"));
}

TEST_F(PrefsTest, DirtyOnlyWhenSomethingChanged) {
  PreferenceStore store(file_);
  EXPECT_FALSE(store.dirty());
  EXPECT_TRUE(store.flush());
  EXPECT_FALSE(fs::exists(file_));  // nothing to save yet
  store.setInt("k", 1);
  EXPECT_TRUE(store.dirty());
  ASSERT_TRUE(store.flush());
  EXPECT_FALSE(store.dirty());
  store.setInt("k", 1);
  store.deleteKey("absent");
  EXPECT_FALSE(store.dirty());
  store.deleteKey("k");
  EXPECT_TRUE(store.dirty());
}

TEST_F(PrefsTest, MissingFileIsAFreshInstall) {
  PreferenceStore store(dir_ / "new" / "folder" / "prefs.json");
  EXPECT_FALSE(store.setAside());
  EXPECT_FALSE(store.dirty());
  EXPECT_TRUE(errors_.empty());
  store.setString("k", "v");
  ASSERT_TRUE(store.flush());  // creates the folders
  EXPECT_EQ(PreferenceStore(store.file()).getString("k"), "v");
}

TEST_F(PrefsTest, SaveGoesThroughTempFileFsyncRenameFsyncDir) {
  auto ops = std::make_shared<FaultyFileOps>();
  PreferenceStore store(file_, ops);
  store.setInt("k", 1);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(ops->steps(), (std::vector<std::string>{"writeFile", "fsyncFile", "rename", "fsyncDir"}));
  EXPECT_EQ(filesInDir(), (std::vector<fs::path>{"prefs.json"}));  // no temp file left
}

// Every fault at every save step leaves a file holding the old or the new content.
TEST_F(PrefsTest, InterruptedFlushLeavesOldOrNewContent) {
  const Fault faults[] = {Fault::Fail, Fault::ShortWrite, Fault::NoSpace,
                          Fault::CrashBefore, Fault::CrashDuring, Fault::CrashAfter};
  for (bool hadOldFile : {true, false}) {
    for (int step = 1; step <= 4; ++step) {
      for (Fault fault : faults) {
        SCOPED_TRACE("old file " + std::to_string(hadOldFile) + ", step " + std::to_string(step) + ", fault " +
                     std::to_string(static_cast<int>(fault)));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        errors_.clear();
        if (hadOldFile) {
          PreferenceStore old(file_);
          old.setInt("coins", 10);
          old.setString("name", "old");
          ASSERT_TRUE(old.flush());
        }
        const std::string oldBytes = hadOldFile ? readAll(file_) : "";

        auto ops = std::make_shared<FaultyFileOps>();
        bool crashed = false;
        {
          PreferenceStore store(file_, ops);
          store.setInt("coins", 99);
          store.setString("name", "new name that is longer than the old one");
          ops->failAt(step, fault);
          try {
            EXPECT_FALSE(store.flush());
            EXPECT_TRUE(store.dirty());
            EXPECT_EQ(store.getInt("coins"), 99);  // data kept in memory
            EXPECT_EQ(errors_.size(), 1u);
            EXPECT_EQ(filesInDir().size(), hadOldFile || step == 4 ? 1u : 0u);  // temp file cleaned up
            ops->failAt(0, Fault::Fail);
            EXPECT_TRUE(store.flush());  // retry succeeds
          } catch (const SimulatedCrash&) {
            crashed = true;
          }
        }
        const bool crashFault = fault == Fault::CrashBefore || fault == Fault::CrashDuring || fault == Fault::CrashAfter;
        EXPECT_EQ(crashed, crashFault);

        // "Restart": what is on disk now must load cleanly.
        const bool renamed = step == 4 || (step == 3 && fault == Fault::CrashAfter) || !crashed;
        PreferenceStore reloaded(file_);
        EXPECT_FALSE(reloaded.setAside());
        if (renamed) {
          EXPECT_EQ(reloaded.getInt("coins"), 99);
          EXPECT_EQ(reloaded.getString("name"), "new name that is longer than the old one");
        } else if (hadOldFile) {
          EXPECT_EQ(readAll(file_), oldBytes);
          EXPECT_EQ(reloaded.getInt("coins"), 10);
          EXPECT_EQ(reloaded.getString("name"), "old");
        } else {
          EXPECT_FALSE(fs::exists(file_));
        }
      }
    }
  }
}

TEST_F(PrefsTest, DamagedFileIsSetAsideAndReplaced) {
  const std::string valid = R"({"version":1,"ints":{"coins":40,"gems":3},"strings":{"name":"Ava"}})";
  struct Case {
    const char* name;
    std::string content;
  };
  const Case cases[] = {
      {"empty", ""},
      {"not json", "hello"},
      {"truncated", valid.substr(0, valid.size() / 2)},
      {"binary junk", std::string("\x00\xff\xfe\x01\x89PNG\r\n", 10)},
      {"invalid utf-8 string", "{\"strings\":{\"a\":\"\xff\xfe\"}}"},
      {"array at top", "[1,2,3]"},
      {"ints not an object", R"({"ints":[1,2]})"},
      {"strings not an object", R"({"strings":"x"})"},
      {"version not a number", R"({"version":"one","ints":{}})"},
      {"unknown version", R"({"version":7,"ints":{}})"},
      {"two documents", R"({"ints":{}} {"ints":{}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    errors_.clear();
    writeAll(file_, c.content);
    {
      PreferenceStore store(file_);
      ASSERT_TRUE(store.setAside());
      const fs::path aside = *store.setAside();
      EXPECT_EQ(aside.parent_path(), dir_);
      EXPECT_EQ(aside.filename().string().rfind("prefs.json.damaged-", 0), 0u);
      EXPECT_EQ(readAll(aside), c.content);  // kept byte for byte
      EXPECT_FALSE(fs::exists(file_));
      EXPECT_EQ(store.toJson(), nlohmann::json::parse(R"({"ints":{},"strings":{}})"));
      ASSERT_EQ(errors_.size(), 1u);
      EXPECT_NE(errors_[0].find(file_.string()), std::string::npos);
      EXPECT_NE(errors_[0].find(aside.string()), std::string::npos);
      EXPECT_TRUE(store.flush());  // writes a good file even with no new values
    }
    EXPECT_TRUE(fs::exists(file_));
    PreferenceStore reloaded(file_);
    EXPECT_FALSE(reloaded.setAside());
    EXPECT_EQ(errors_.size(), 1u);
  }
}

TEST_F(PrefsTest, SecondDamagedFileDoesNotOverwriteFirst) {
  writeAll(file_, "first junk");
  const auto first = PreferenceStore(file_).setAside();
  writeAll(file_, "second junk");
  const auto second = PreferenceStore(file_).setAside();
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(readAll(*first), "first junk");
  EXPECT_EQ(readAll(*second), "second junk");
}

TEST_F(PrefsTest, UnreadableFileIsSetAside) {
  writeAll(file_, R"({"ints":{"a":1}})");
  auto ops = std::make_shared<FaultyFileOps>();
  ops->setReadFailure(true);
  PreferenceStore store(file_, ops);
  ASSERT_TRUE(store.setAside());
  EXPECT_FALSE(store.hasKey("a"));
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(fs::exists(*store.setAside()));
}

// Entries of the wrong type inside a valid file are skipped with a warning.
TEST_F(PrefsTest, WrongTypedEntriesAreSkipped) {
  struct Case {
    const char* json;
    bool kept;
  };
  const Case cases[] = {
      {R"({"ints":{"k":5}})", true},
      {R"({"ints":{"k":-2147483648}})", true},
      {R"({"ints":{"k":"5"}})", false},
      {R"({"ints":{"k":2.5}})", false},
      {R"({"ints":{"k":true}})", false},
      {R"({"ints":{"k":null}})", false},
      {R"({"ints":{"k":3000000000}})", false},
      {R"({"ints":{"k":-3000000000}})", false},
      {R"({"ints":{"k":18446744073709551615}})", false},
      {R"({"strings":{"k":"v"}})", true},
      {R"({"strings":{"k":5}})", false},
      {R"({"strings":{"k":["v"]}})", false},
      {R"({"strings":{"k":{"v":1}}})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    warnings_.clear();
    // An extra good entry shows the rest of the file still loads.
    nlohmann::json doc = nlohmann::json::parse(c.json);
    doc["ints"]["other"] = 1;
    writeAll(file_, doc.dump());
    PreferenceStore store(file_);
    EXPECT_FALSE(store.setAside());
    EXPECT_EQ(store.hasKey("k"), c.kept);
    EXPECT_EQ(store.getInt("other"), 1);
    EXPECT_EQ(warnings_.size(), c.kept ? 0u : 1u);
  }
}

TEST_F(PrefsTest, KeyUnderBothSectionsKeepsTheInt) {
  writeAll(file_, R"({"version":1,"ints":{"k":4},"strings":{"k":"four"}})");
  PreferenceStore store(file_);
  EXPECT_EQ(store.getInt("k"), 4);
  EXPECT_EQ(store.getString("k", "def"), "def");
  EXPECT_EQ(warnings_.size(), 1u);
}

}  // namespace
}  // namespace engine
