#include "engine/prefs/preference_store.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/log/log.h"
#include "engine/prefs/faulty_file_ops.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Fault = FaultyFileOps::Fault;

// Binary mode keeps the bytes as they are, so damaged content can be compared exactly. A file that
// cannot be opened gives an empty string.
std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes straight to the path, past the store's own temp file and rename, which is how the tests
// plant damaged saves. The stream closes on return, so a store created next sees the whole
// content.
void writeAll(const fs::path& file, const std::string& data) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << data;
}

// Temp folder per test; collects what the store sends to the global log.
class PrefsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place with the name it picked, so it needs a writable
    // string, and the same string then holds the real folder path.
    std::string pattern = (fs::temp_directory_path() / "prefs_test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "prefs.json";
    log().setEcho(false);
    // The log is global and outlives the fixture, while this listener captures this. TearDown
    // therefore has to remove it, or a later message would write into a destroyed object.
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

  // Directory iteration has no fixed order, so the names are sorted before they are compared with
  // literal lists. The folder part is dropped.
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
  // "coins" and "Coins" must stay separate entries, and INT_MIN and INT_MAX cover both ends of the
  // range. The stored 0 can be told from a missing key because the reads below pass 999 as the
  // default.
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
    // This store is gone before the next one is created, so the values read below can only come
    // from the file.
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
  // Equal counts show that no two keys were merged and that nothing was added on the way through
  // the file.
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
    // Key a goes from string to int and b from int to string. The JSON at the end proves that
    // neither is left behind under its old type, which would make the type after a restart
    // ambiguous.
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
  // Storing the value already held and deleting an absent key change nothing, so neither may cause
  // another write.
  store.setInt("k", 1);
  store.deleteKey("absent");
  EXPECT_FALSE(store.dirty());
  // Removing an existing key is a change that must be saved, or the key would be back after a
  // restart.
  store.deleteKey("k");
  EXPECT_TRUE(store.dirty());
}

TEST_F(PrefsTest, MissingFileIsAFreshInstall) {
  PreferenceStore store(dir_ / "new" / "folder" / "prefs.json");
  // A missing file is not a damaged one: nothing is set aside and no error is logged.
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
  // The order matters. The temp file is synced before the rename, or a power cut could leave the
  // real name on incomplete data, and the folder is synced last so that the rename itself lasts.
  // There was no earlier save, so the rename to .prev does not appear.
  EXPECT_EQ(ops->steps(), (std::vector<std::string>{"writeFile", "fsyncFile", "rename", "fsyncDir"}));
  EXPECT_EQ(filesInDir(), (std::vector<fs::path>{"prefs.json"}));  // no temp file left
}

// Every fault at every save step leaves the old or the new content on disk (in
// the file, or in the previous generation when the file is missing).
// The same for a write handed to the writer thread (a crash there is taken back
// to the main thread with its outcome).
TEST_F(PrefsTest, InterruptedFlushLeavesOldOrNewContent) {
  const Fault faults[] = {Fault::Fail, Fault::ShortWrite, Fault::NoSpace,
                          Fault::CrashBefore, Fault::CrashDuring, Fault::CrashAfter};
  for (bool background : {false, true})
  for (bool hadOldFile : {true, false}) {
    // writeFile, fsyncFile, [rename to .prev], rename, fsyncDir
    const int steps = hadOldFile ? 5 : 4;
    for (int step = 1; step <= steps; ++step) {
      for (Fault fault : faults) {
        SCOPED_TRACE("background " + std::to_string(background) + ", old file " + std::to_string(hadOldFile) +
                     ", step " + std::to_string(step) + ", fault " + std::to_string(static_cast<int>(fault)));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        errors_.clear();
        if (hadOldFile) {
          PreferenceStore old(file_);
          old.setInt("coins", 10);
          old.setString("name", "old");
          ASSERT_TRUE(old.flush());
        }

        auto ops = std::make_shared<FaultyFileOps>();
        bool crashed = false;
        {
          PreferenceStore store(file_, ops);
          store.setWritesInBackground(background);
          store.setInt("coins", 99);
          store.setString("name", "new name that is longer than the old one");
          ops->failAt(step, fault);
          try {
            if (background) {
              EXPECT_TRUE(store.flushInBackground());
              EXPECT_FALSE(store.finishBackgroundWrite());
            } else {
              EXPECT_FALSE(store.flush());
            }
            EXPECT_TRUE(store.dirty());
            EXPECT_EQ(store.getInt("coins"), 99);  // data kept in memory
            EXPECT_EQ(errors_.size(), 1u);
            for (const fs::path& name : filesInDir())  // temp file cleaned up
              EXPECT_EQ(name.string().find(".tmp"), std::string::npos) << name;
            ops->failAt(0, Fault::Fail);
            EXPECT_TRUE(store.flush());  // retry succeeds
          } catch (const SimulatedCrash&) {
            crashed = true;
          }
        }
        const bool crashFault = fault == Fault::CrashBefore || fault == Fault::CrashDuring || fault == Fault::CrashAfter;
        EXPECT_EQ(crashed, crashFault);

        // "Restart": what is on disk now must load cleanly, as the old or the new content.
        const int finalRename = steps - 1;
        const bool renamed = step > finalRename || (step == finalRename && fault == Fault::CrashAfter) || !crashed;
        PreferenceStore reloaded(file_);
        EXPECT_FALSE(reloaded.setAside());
        for (const fs::path& name : filesInDir()) EXPECT_EQ(name.string().find(".tmp"), std::string::npos) << name;
        if (renamed) {
          EXPECT_EQ(reloaded.getInt("coins"), 99);
          EXPECT_EQ(reloaded.getString("name"), "new name that is longer than the old one");
        } else if (hadOldFile) {
          EXPECT_EQ(reloaded.getInt("coins"), 10);
          EXPECT_EQ(reloaded.getString("name"), "old");
        } else {
          EXPECT_FALSE(fs::exists(file_));
          EXPECT_FALSE(reloaded.hasKey("coins"));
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
  // The binary case passes its length of 10 because it begins with a zero byte, at which a string
  // built from the bare literal would end. The later cases are mostly valid JSON with the wrong
  // shape, which must be treated like text that does not parse.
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
      // Stops the test when nothing was set aside, since the next line dereferences the optional.
      ASSERT_TRUE(store.setAside());
      const fs::path aside = *store.setAside();
      EXPECT_EQ(aside.parent_path(), dir_);
      // Searching backwards from position 0 can match only at the start, so a result of 0 means
      // the name begins with this prefix. The rest of the name is left open.
      EXPECT_EQ(aside.filename().string().rfind("prefs.json.damaged-", 0), 0u);
      EXPECT_EQ(readAll(aside), c.content);  // kept byte for byte
      EXPECT_FALSE(fs::exists(file_));
      // Nothing is salvaged from a damaged file, even where part of it is readable, as in the
      // truncated case. Both sections are present although they are empty.
      EXPECT_EQ(store.toJson(), nlohmann::json::parse(R"({"ints":{},"strings":{}})"));
      ASSERT_EQ(errors_.size(), 1u);
      EXPECT_NE(errors_[0].find(file_.string()), std::string::npos);
      EXPECT_NE(errors_[0].find(aside.string()), std::string::npos);
      EXPECT_TRUE(store.flush());  // writes a good file even with no new values
    }
    EXPECT_TRUE(fs::exists(file_));
    PreferenceStore reloaded(file_);
    EXPECT_FALSE(reloaded.setAside());
    // Still the one error from the first load: the replacement file loads without a new message.
    EXPECT_EQ(errors_.size(), 1u);
  }
}

TEST_F(PrefsTest, SecondDamagedFileDoesNotOverwriteFirst) {
  writeAll(file_, "first junk");
  // The unnamed store lives only for this statement, and auto copies the optional path out of it
  // before it is destroyed.
  const auto first = PreferenceStore(file_).setAside();
  writeAll(file_, "second junk");
  const auto second = PreferenceStore(file_).setAside();
  ASSERT_TRUE(first && second);
  // The two loads follow each other at once, so the names must differ even for files damaged at
  // nearly the same moment.
  EXPECT_NE(*first, *second);
  EXPECT_EQ(readAll(*first), "first junk");
  EXPECT_EQ(readAll(*second), "second junk");
}

TEST_F(PrefsTest, UnreadableFileIsSetAside) {
  // The content is valid, so the read failure set below is the only reason for setting the file
  // aside.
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
  // The int range decides the number cases: -2147483648 just fits and is kept, while 3000000000
  // does not. The value 18446744073709551615 is 2^64 - 1, which would turn into -1 if it were
  // passed through a signed 64-bit type, and so look like a valid int.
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
    // For the cases that only have strings, this access also creates the ints section.
    doc["ints"]["other"] = 1;
    writeAll(file_, doc.dump());
    PreferenceStore store(file_);
    EXPECT_FALSE(store.setAside());
    EXPECT_EQ(store.hasKey("k"), c.kept);
    EXPECT_EQ(store.getInt("other"), 1);
    // One warning for each skipped entry, and none when the entry is kept.
    EXPECT_EQ(warnings_.size(), c.kept ? 0u : 1u);
  }
}

TEST_F(PrefsTest, KeyUnderBothSectionsKeepsTheInt) {
  // A key has one type at a time, so a file that lists k twice must lose one entry, and the loss
  // is reported as a warning.
  writeAll(file_, R"({"version":1,"ints":{"k":4},"strings":{"k":"four"}})");
  PreferenceStore store(file_);
  EXPECT_EQ(store.getInt("k"), 4);
  EXPECT_EQ(store.getString("k", "def"), "def");
  EXPECT_EQ(warnings_.size(), 1u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Saves that an attacker or a broken disk could leave: the game must start, set
// the file aside, say why in a message of bounded length, and keep working.
TEST_F(PrefsTest, HostileFilesNeitherCrashNorHang) {
  // Code that calls itself once per bracket could run out of stack at this depth.
  const std::string deep(70000, '[');
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> plant;
  };
  // Several of these are not regular files. Opening a fifo that has no writer normally blocks, and
  // /dev/zero never ends, so a plain read to the end of the file would hang. The oversized file is
  // just one byte over kMaxReadBytes.
  const Case cases[] = {
      {"version nested 70000 deep", [&](const fs::path& f) { writeAll(f, "{\"version\":" + deep + "}"); }},
      {"int entry nested 70000 deep", [&](const fs::path& f) { writeAll(f, "{\"ints\":{\"coins\":" + deep + "}}"); }},
      {"entry nested a little too deep", [](const fs::path& f) { writeAll(f, R"({"ints":{"k":[[[[[[[[1]]]]]]]]}})"); }},
      {"fifo", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }},
      {"link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
      {"folder", [](const fs::path& f) { fs::create_directory(f); }},
      {"larger than the limit", [](const fs::path& f) { writeAll(f, std::string(kMaxReadBytes + 1, ' ')); }},
      {"number out of range", [](const fs::path& f) { writeAll(f, R"({"ints":{"k":1e400}})"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    errors_.clear();
    c.plant(file_);
    PreferenceStore store(file_);
    ASSERT_TRUE(store.setAside());
    // symlink_status looks at the name itself. A plain exists follows links, so it would answer
    // for the target instead of the link.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file_)));
    ASSERT_EQ(errors_.size(), 1u);
    // The message may not carry the file's content along, which is 70000 brackets in some cases.
    EXPECT_LT(errors_[0].size(), 600u) << errors_[0].substr(0, 600);
    store.setInt("coins", 3);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(PreferenceStore(file_).getInt("coins"), 3);
  }
}

// Two good saves, then the newest is damaged by a single flipped bit, anywhere:
// the store loads either the newest values (the flip changed nothing that
// matters, such as a tab into a carriage return) or the previous save, never
// anything else.
TEST_F(PrefsTest, EveryBitFlipLoadsTheNewestOrThePreviousSave) {
  const nlohmann::json older = nlohmann::json::parse(R"({"ints":{"coins":5000,"level":3},"strings":{"name":"Ava"}})");
  const nlohmann::json newer = nlohmann::json::parse(R"({"ints":{"coins":4200,"level":3},"strings":{"name":"Ava"}})");
  {
    PreferenceStore store(file_);
    store.setInt("coins", 5000);
    store.setInt("level", 3);
    store.setString("name", "Ava");
    ASSERT_TRUE(store.flush());
    // The second flush moves the first save to prefs.json.prev, so the file holds 4200 coins and
    // the previous generation 5000.
    store.setInt("coins", 4200);
    ASSERT_TRUE(store.flush());
  }
  const std::string good = readAll(file_);
  const std::string prev = readAll(dir_ / "prefs.json.prev");
  int fellBack = 0;
  for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
    std::string damaged = good;
    // bit / 8 picks the byte and bit % 8 the place in it: bit 19 changes byte 2 with the mask 1 <<
    // 3, which is 8.
    damaged[bit / 8] = static_cast<char>(damaged[bit / 8] ^ (1 << (bit % 8)));
    writeAll(file_, damaged);
    // Both files are written again each round, so the result does not depend on what the store did
    // to them in the round before.
    writeAll(dir_ / "prefs.json.prev", prev);
    PreferenceStore store(file_);
    const nlohmann::json loaded = store.toJson();
    if (loaded == newer) {
      EXPECT_FALSE(store.setAside()) << "bit " << bit;
    } else {
      EXPECT_EQ(loaded, older) << "bit " << bit << " of " << good;
      EXPECT_TRUE(store.restoredPrevious());
      ++fellBack;
    }
    // Clears away what this round set aside; otherwise the folder would gain a file for almost
    // every flip and each listing would take longer.
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().find(".damaged-") != std::string::npos) fs::remove(entry.path());
  }
  // At least nine in ten flips must fall back. A save of 100 bytes has 800 flips, so more than 720
  // of them would have to load the previous save.
  EXPECT_GT(fellBack, static_cast<int>(good.size()) * 8 * 9 / 10);  // almost every flip is found
}

// Found by the save fuzzer: two keys that differ only in invalid UTF-8 bytes were
// saved as one duplicated key, and the whole save then failed its checksum.
TEST_F(PrefsTest, InvalidUtf8KeysAreSavedAsTheyAreHeld) {
  PreferenceStore store(file_);
  store.setInt("a\xff", 1);
  store.setString("a\xfe", "b\xfe");
  ASSERT_TRUE(store.flush());
  PreferenceStore reloaded(file_);
  EXPECT_FALSE(reloaded.setAside());
  EXPECT_EQ(reloaded.toJson(), store.toJson());
  // The bytes EF BF BD are U+FFFD, the Unicode replacement character, which stands in for the
  // invalid byte in both the key and the value.
  EXPECT_EQ(reloaded.getString("a\xEF\xBF\xBD"), "b\xEF\xBF\xBD");
}

TEST_F(PrefsTest, FilesWithoutChecksumStillLoad) {
  writeAll(file_, R"({"version":1,"ints":{"coins":40},"strings":{"name":"Ava"}})");
  PreferenceStore store(file_);
  // Without a checksum there is nothing to compare, and that alone must not count as damage.
  EXPECT_FALSE(store.setAside());
  EXPECT_EQ(store.getInt("coins"), 40);
  EXPECT_EQ(store.getString("name"), "Ava");
}

// When the damaged file cannot be set aside it is left untouched: no flush may
// replace 5000 coins with defaults.
TEST_F(PrefsTest, DamagedFileThatCannotBeSetAsideIsNeverOverwritten) {
  for (bool hasPrevious : {false, true}) {
    SCOPED_TRACE(hasPrevious ? "with a previous save" : "without a previous save");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    if (hasPrevious) {
      PreferenceStore store(file_);
      store.setInt("coins", 5000);
      ASSERT_TRUE(store.flush());
      store.setInt("coins", 5100);
      ASSERT_TRUE(store.flush());
    }
    // The text breaks off inside the number, as an incomplete write would leave it.
    writeAll(file_, R"({"ints":{"coins":51)");
    errors_.clear();
    auto ops = std::make_shared<FaultyFileOps>();
    // Setting a file aside needs a rename, so with renames failing the damaged file has to stay
    // where it is.
    ops->setRenameFailure(true);
    PreferenceStore store(file_, ops);
    EXPECT_FALSE(store.writable());
    // The first flush with 5000 became the previous save when 5100 was written. The 5100 was only
    // in the file that the broken text has just replaced, so 5000 is the newest value left.
    EXPECT_EQ(store.getInt("coins"), hasPrevious ? 5000 : 0);
    store.setInt("coins", 1);
    // Values can still be changed in memory, but flush has to refuse, and the next check compares
    // the file byte for byte.
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(readAll(file_), R"({"ints":{"coins":51)");
    ASSERT_FALSE(errors_.empty());
    EXPECT_NE(errors_[0].find("nothing will be saved"), std::string::npos) << errors_[0];
  }
}

// A link planted under a temp file name (before or after the game starts) never
// redirects a save; temp files left by a crash are removed at start.
TEST_F(PrefsTest, PlantedLinksAndStaleTempFiles) {
  const fs::path victim = dir_ / "victim.txt";
  writeAll(victim, "precious");
  fs::create_symlink(victim, dir_ / "prefs.json.tmp");
  writeAll(dir_ / "prefs.json.tmp-123-1-deadbeef", "half a save");
  PreferenceStore store(file_);
  // Loading removed both temp names. For the link this means the link itself and not its target,
  // so victim.txt is still there.
  EXPECT_EQ(filesInDir(), (std::vector<fs::path>{"victim.txt"}));
  // Planted again while the store is already running, so the cleanup at start cannot help and the
  // save itself must avoid writing through the link.
  fs::create_symlink(victim, dir_ / "prefs.json.tmp");
  store.setInt("coins", 7);
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(readAll(victim), "precious");
  EXPECT_EQ(PreferenceStore(file_).getInt("coins"), 7);
}

// The folder sync failing after the rename: the data is on disk, and the message says so.
TEST_F(PrefsTest, AFailedFolderSyncDoesNotSayNotSaved) {
  auto ops = std::make_shared<FaultyFileOps>();
  PreferenceStore store(file_, ops);
  store.setInt("coins", 7);
  // There is no earlier save and so no rename to .prev, which makes step 4 the folder sync, after
  // the new file is already in place.
  ops->failAt(4, Fault::Fail);  // writeFile, fsyncFile, rename, fsyncDir
  // Still reported as a failure, because without the folder sync the rename might not survive a
  // power cut.
  EXPECT_FALSE(store.flush());
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].find("not saved"), std::string::npos) << errors_[0];
  EXPECT_NE(errors_[0].find("written to " + file_.string()), std::string::npos) << errors_[0];
  EXPECT_EQ(PreferenceStore(file_).getInt("coins"), 7);
}

// flushIfDue writes a change at once after a quiet second, and at most once a second.
TEST_F(PrefsTest, ChangesAreFlushedWithinASecondAtMostOnceASecond) {
  auto ops = std::make_shared<FaultyFileOps>();
  PreferenceStore store(file_, ops);
  struct Step {
    std::int64_t nowMicros;
    bool change;
    bool writes;
  };
  // Times are in microseconds. The write at 100'000 makes 1'100'000 the earliest time for the next
  // one, so the change made at 200'000 is still waiting at 900'000.
  const Step steps[] = {
      {0, false, false},         // nothing changed
      {100'000, true, true},     // first change: written at once
      {200'000, true, false},    // within the second: waits
      {900'000, false, false},
      {1'100'000, false, true},  // a second after the last write
      {1'200'000, false, false}, // clean
      {5'000'000, true, true},   // after a quiet spell: at once
  };
  int value = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.nowMicros);
    if (s.change) store.setInt("coins", ++value);
    // With the earlier steps cleared, steps() shows only what the next call did. Step 0 sets no
    // fault.
    ops->failAt(0, Fault::Fail);  // clears the recorded steps
    // Waiting or having nothing to save is not a failure, so the result is true even when no file
    // is written.
    EXPECT_TRUE(store.flushIfDue(s.nowMicros));
    EXPECT_EQ(!ops->steps().empty(), s.writes);
    if (s.writes) {
      EXPECT_EQ(PreferenceStore(file_).getInt("coins"), value);
    }
  }
}

// Real file operations, but the first file written waits until open() (a slow
// disk under a background write).
class GatedFileOps final : public FileOps {
public:
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void waitUntilHeld() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return held_; });
  }
  ReadResult read(const fs::path& file) override { return inner_->read(file); }
  FileOpResult writeFile(const fs::path& file, std::string_view data) override {
    {
      std::unique_lock lock(mutex_);
      if (!held_) {
        held_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
      }
    }
    return inner_->writeFile(file, data);
  }
  FileOpResult fsyncFile(const fs::path& file) override { return inner_->fsyncFile(file); }
  FileOpResult rename(const fs::path& from, const fs::path& to) override { return inner_->rename(from, to); }
  FileOpResult fsyncDir(const fs::path& dir) override { return inner_->fsyncDir(dir); }
  bool exists(const fs::path& path) override { return inner_->exists(path); }
  FileOpResult remove(const fs::path& file) override { return inner_->remove(file); }
  FileOpResult createDirectories(const fs::path& dir) override { return inner_->createDirectories(dir); }
  std::vector<std::string> list(const fs::path& dir) override { return inner_->list(dir); }

private:
  std::shared_ptr<FileOps> inner_ = posixFileOps();
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false, open_ = false;
};

// Opens the gate a little later from another thread, while the main thread waits
// for the write (a store that did not wait would write first, and be overwritten).
std::thread openLater(GatedFileOps& gate) {
  return std::thread([&gate] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    gate.open();
  });
}

// Background writes: nothing set may be lost, neither what changed while a write
// was under way (written after it, the first write kept as the previous
// generation) nor a write under way when the store goes (at exit).
TEST_F(PrefsTest, BackgroundWritesLoseNoChange) {
  for (const bool storeGoesFirst : {false, true}) {
    SCOPED_TRACE(storeGoesFirst ? "the store goes during the write" : "a flush during the write");
    fs::remove_all(dir_);
    auto gate = std::make_shared<GatedFileOps>();
    {
      PreferenceStore store(file_, gate);
      store.setWritesInBackground(true);
      store.setInt("coins", 1);
      EXPECT_TRUE(store.flushInBackground());
      EXPECT_FALSE(store.dirty());
      gate->waitUntilHeld();
      store.setInt("coins", 2);
      store.setString("name", "set while writing");
      std::thread opener = openLater(*gate);
      if (!storeGoesFirst) {
        EXPECT_TRUE(store.flush());
      }
      opener.join();
    }
    PreferenceStore reloaded(file_);
    if (storeGoesFirst) {
      EXPECT_EQ(reloaded.getInt("coins"), 1) << "the write under way landed";
    } else {
      EXPECT_EQ(reloaded.getInt("coins"), 2);
      EXPECT_EQ(reloaded.getString("name"), "set while writing");
      EXPECT_EQ(PreferenceStore(reloaded.previousFile()).getInt("coins"), 1);
    }
    for (const fs::path& name : filesInDir()) EXPECT_EQ(name.string().find(".tmp"), std::string::npos) << name;
    EXPECT_TRUE(errors_.empty());
  }
}

// A background write that fails is reported from the main thread, and the values
// are written by a later one (flushIfDue's wait doubled after the failure).
TEST_F(PrefsTest, AFailedBackgroundWriteIsReportedAndWrittenLater) {
  auto ops = std::make_shared<FaultyFileOps>();
  PreferenceStore store(file_, ops);
  store.setWritesInBackground(true);
  store.setInt("coins", 5);
  ops->failAt(1, Fault::NoSpace);
  EXPECT_TRUE(store.flushIfDue(0));
  EXPECT_FALSE(store.finishBackgroundWrite());
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("not saved"), std::string::npos) << errors_[0];
  EXPECT_TRUE(store.dirty());
  ops->failAt(0, Fault::Fail);
  EXPECT_TRUE(store.flushIfDue(PreferenceStore::kFlushIntervalMicros));
  EXPECT_TRUE(ops->steps().empty()) << "waits twice as long after a failure";
  EXPECT_TRUE(store.flushIfDue(2 * PreferenceStore::kFlushIntervalMicros));
  EXPECT_TRUE(store.finishBackgroundWrite());
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(PreferenceStore(file_).getInt("coins"), 5);
}

}  // namespace
}  // namespace engine
