/*
 * Exercises the engine's log from the outside: what a message turns into in the file, in the
 * history and at the listeners. The fixture gives a test its own Log with the echo off and a new
 * temporary folder; a file test points the log there, writes, then detaches the file with an empty
 * path before reading it back. Exact comparisons of message lines first strip the local time,
 * which differs from run to run. Table rows that need an untouched history or listener list build
 * a local Log instead of using the fixture's.
 */
#include "engine/log/log.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace engine {
namespace {

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The file's text without the local time that starts each message line.
std::string withoutTimes(const std::string& text) {
  // With multiline, ^ matches after a newline too, so the time goes from all message lines and not
  // just from the first. Indented continuation lines and the "====" run header do not begin with a
  // date and stay as they are.
  static const std::regex time("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3} ", std::regex::multiline);
  return std::regex_replace(text, time, "");
}

class LogTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the final name over the six X in place, so it needs a writable buffer; dir_
    // is taken from that buffer once the call has succeeded.
    std::string pattern = (std::filesystem::temp_directory_path() / "log_test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    log_.setEcho(false);
  }
  void TearDown() override {
    // Detach first, so the log no longer points into the folder that is about to be deleted.
    log_.setFile({});
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path dir_;
  Log log_;
};

// A stack trace goes below its message with four spaces before each of its lines: "at a()\nat
// b()\n" gives two indented lines. The history keeps the same trace unindented.
TEST_F(LogTest, WritesPlainLinesPerKind) {
  struct Case {
    LogKind kind;
    const char* text;
    const char* stack;
    const char* name;
    const char* line;
  };
  const Case cases[] = {
      {LogKind::Error, "disk full", "", "Error", "[Error] disk full\n"},
      {LogKind::Assert, "x > 0", "", "Assert", "[Assert] x > 0\n"},
      {LogKind::Warning, "slow frame", "", "Warning", "[Warning] slow frame\n"},
      {LogKind::Log, "hello", "", "Log", "[Log] hello\n"},
      {LogKind::Exception, "bad cast", "at a()\nat b()\n", "Exception", "[Exception] bad cast\n    at a()\n    at b()\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(logKindName(c.kind), c.name);
    // One file per kind, so the comparison covers a whole file holding a single message.
    const auto file = dir_ / (std::string(c.name) + ".txt");
    log_.setFile(file);
    log_.write(c.kind, c.text, c.stack);
    log_.setFile({});
    EXPECT_EQ(withoutTimes(readAll(file)), c.line);
    ASSERT_FALSE(log_.history().empty());
    EXPECT_EQ(log_.history().back().kind, c.kind);
    EXPECT_EQ(log_.history().back().text, c.text);
    EXPECT_EQ(log_.history().back().stackTrace, c.stack);
  }
}

TEST_F(LogTest, FileIsCreatedInNewFoldersAppendedAndCanBeSwitchedOff) {
  const auto file = dir_ / "a" / "b" / "game.log";
  // Neither "a" nor "b" exists yet; setFile has to create both.
  log_.setFile(file);
  log_.info("one");
  log_.setFile(file);  // reopening must append, not truncate
  log_.warning("two");
  log_.setFile({});
  log_.error("three");  // no file any more
  EXPECT_EQ(withoutTimes(readAll(file)), "[Log] one\n[Warning] two\n");
}

// Every message line starts with the time; text from data cannot start a line
// of its own or hide one; a run header marks each start.
TEST_F(LogTest, LinesCarryTheTimeAndDataCannotForgeALine) {
  const auto file = dir_ / "game.log";
  log_.setFile(file);
  log_.writeRunHeader("dressup 1.0, seed 7, data folder /d");
  // The newline inside the data comes out as a line break plus four spaces, so "Error fake" cannot
  // pass for a message of its own.
  log_.warning("skipped int \"k\nError fake\" holding 1");
  // Carriage return and escape become the visible texts \r and \x1B; written raw, they could make
  // a terminal overwrite or erase the line.
  log_.error("key \"a\rb\x1b[2Kc\"");
  log_.setFile({});
  const std::string text = readAll(file);
  EXPECT_TRUE(std::regex_search(text, std::regex("^==== \\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\.\\d{3} dressup 1.0, seed 7")))
      << text;
  // Skips the run header, which ends at the first newline.
  EXPECT_EQ(withoutTimes(text.substr(text.find('\n') + 1)),
            "[Warning] skipped int \"k\n    Error fake\" holding 1\n[Error] key \"a\\rb\\x1B[2Kc\"\n");
}

TEST_F(LogTest, FileIsRotatedAtItsLimit) {
  const auto file = dir_ / "game.log";
  log_.setFileLimit(2048);
  log_.setFile(file);
  for (int i = 0; i < 100; ++i) log_.info("line " + std::to_string(i) + std::string(40, '.'));
  log_.setFile({});
  std::filesystem::path old = file;
  // += appends to the file name itself and gives "game.log.1"; / would name an entry below
  // game.log.
  old += ".1";
  EXPECT_LE(std::filesystem::file_size(file), 2048u);
  EXPECT_LE(std::filesystem::file_size(old), 2048u);
  EXPECT_NE(readAll(file).find("line 99"), std::string::npos);
  EXPECT_EQ(readAll(file).find("line 0."), std::string::npos);
  // A new run finding a full file moves it aside before writing.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(3000, 'x') << '\n';
  log_.setFile(file);
  log_.info("new run");
  log_.setFile({});
  EXPECT_EQ(withoutTimes(readAll(file)), "[Log] new run\n");
  // 3000 letters and a newline: the full file was moved whole, replacing the earlier ".1", though
  // it is larger than the limit.
  EXPECT_EQ(std::filesystem::file_size(old), 3001u);
  log_.setFileLimit(Log::kDefaultFileLimit);
}

TEST_F(LogTest, ListenersReceiveEveryMessageUntilRemoved) {
  std::vector<std::string> a, b;
  const int idA = log_.addListener([&](const LogMessage& m) { a.push_back(m.text); });
  log_.addListener([&](const LogMessage& m) { b.push_back(m.text); });
  log_.info("1");
  log_.exception("2", "stack");
  log_.removeListener(idA);
  log_.removeListener(12345);  // unknown id is ignored
  log_.error("3");
  EXPECT_EQ(a, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(b, (std::vector<std::string>{"1", "2", "3"}));
}

// Listener list changes made from inside a listener.
TEST_F(LogTest, ListenerChangesDuringDispatch) {
  struct Case {
    const char* name;
    bool removeSelf;     // first listener removes itself
    bool removeSecond;   // first listener removes the second one
    bool addNew;         // first listener adds a third one
    int firstCalls, secondCalls, addedCalls;  // after two messages
  };
  // In "remove self" the first listener hears "a" alone, the second hears both. In "remove later
  // listener" the second is gone before its turn comes for "a", hence 0. In "add listener" the new
  // one misses "a", which was already being delivered, and hears "b".
  const Case cases[] = {
      {"remove self", true, false, false, 1, 2, 0},
      {"remove later listener", false, true, false, 2, 0, 0},
      {"add listener", false, false, true, 2, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    log.setEcho(false);
    int first = 0, second = 0, added = 0;
    int firstId = 0, secondId = 0;
    // Limits the change to the first message; otherwise "b" would add yet another listener.
    bool done = false;
    // The lambda captures the ids by reference because both get their values after it has been
    // created.
    firstId = log.addListener([&](const LogMessage&) {
      ++first;
      if (done) return;
      done = true;
      if (c.removeSelf) log.removeListener(firstId);
      if (c.removeSecond) log.removeListener(secondId);
      if (c.addNew) log.addListener([&](const LogMessage&) { ++added; });
    });
    secondId = log.addListener([&](const LogMessage&) { ++second; });
    log.info("a");
    log.info("b");
    EXPECT_EQ(first, c.firstCalls);
    EXPECT_EQ(second, c.secondCalls);
    EXPECT_EQ(added, c.addedCalls);
  }
}

TEST_F(LogTest, MessageLoggedByListenerIsDeliveredAfterCurrentOne) {
  std::vector<std::string> seenBySecond;
  int inside = 0;
  bool reentered = false;
  log_.addListener([&](const LogMessage& m) {
    // Turns true if the log calls this listener again while its own call is still running, which a
    // direct nested delivery of "answer" would do.
    reentered = reentered || inside > 0;
    ++inside;
    if (m.text == "question") log_.info("answer");
    --inside;
  });
  log_.addListener([&](const LogMessage& m) { seenBySecond.push_back(m.text); });
  log_.info("question");
  EXPECT_FALSE(reentered);
  // Delivered at once from inside the first listener, "answer" would reach the second one before
  // "question".
  EXPECT_EQ(seenBySecond, (std::vector<std::string>{"question", "answer"}));
  ASSERT_EQ(log_.history().size(), 2u);
  EXPECT_EQ(log_.history()[1].text, "answer");
}

TEST_F(LogTest, ListenerThatAlwaysLogsStopsAtDepthLimit) {
  int delivered = 0;
  log_.addListener([&](const LogMessage&) {
    ++delivered;
    log_.warning("echo");
  });
  log_.info("start");
  // "start" is delivered, then one echo per nesting level. With a limit of 3 that would be 4
  // deliveries, each logging an echo: 5 messages recorded, the last one undelivered.
  EXPECT_EQ(delivered, Log::kMaxNestedDepth + 1);
  // The one that was not delivered is still recorded.
  EXPECT_EQ(log_.history().size(), static_cast<std::size_t>(Log::kMaxNestedDepth + 2));
  log_.info("later");  // the log is usable again
  // The same count again shows that the depth went back to zero after the limit was hit.
  EXPECT_EQ(delivered, 2 * (Log::kMaxNestedDepth + 1));
}

TEST_F(LogTest, ThrowingListenerDoesNotBlockLaterMessages) {
  std::vector<std::string> seen;
  log_.addListener([&](const LogMessage& m) {
    seen.push_back(m.text);
    if (m.text == "boom") throw std::runtime_error("listener failed");
  });
  // The exception reaches the caller of info(). Dispatch state left as busy at that point would
  // keep "after" from the listener.
  EXPECT_THROW(log_.info("boom"), std::runtime_error);
  log_.info("after");
  EXPECT_EQ(seen, (std::vector<std::string>{"boom", "after"}));
}

TEST_F(LogTest, HistoryIsCappedKeepingNewest) {
  struct Case {
    std::size_t limit;
    int writes;
  };
  const Case cases[] = {{Log::kDefaultHistoryLimit, 25000}, {100, 250}, {1, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    Log log;
    log.setEcho(false);
    log.setHistoryLimit(c.limit);
    for (int i = 0; i < c.writes; ++i) log.info(std::to_string(i));
    const auto& history = log.history();
    ASSERT_FALSE(history.empty());
    EXPECT_LE(history.size(), c.limit);
    // Up to a tenth may be dropped in one go: a limit of 100 allows 90 to 100 messages. For a
    // limit of 1 the division gives 0, so exactly one must remain.
    EXPECT_GE(history.size(), c.limit - c.limit / 10);
    EXPECT_EQ(history.back().text, std::to_string(c.writes - 1));
    // Contiguous: only the oldest were dropped.
    const int oldest = std::stoi(history.front().text);
    // If 95 of 250 messages are left, the oldest must be number 155, since 155 + 95 = 250; a gap
    // would break the sum.
    EXPECT_EQ(oldest + static_cast<int>(history.size()), c.writes);
    log.clearHistory();
    EXPECT_TRUE(log.history().empty());
  }
}

// A mark taken between the messages "b..." (before) and "a..." (after): from its
// index on the history holds only later messages, however many older ones left.
TEST_F(LogTest, AMarkKeepsItsPlaceWhenOlderMessagesLeave) {
  enum class Then { Nothing, Clear, LowerTheLimit };
  struct Case {
    const char* what;
    std::size_t limit;
    int before, after;
    Then then;  // done right after the mark is taken
    bool firstAfterKept;
  };
  const Case cases[] = {
      {"nothing dropped", 100, 10, 5, Then::Nothing, true},
      {"older ones dropped after the mark", 10, 9, 5, Then::Nothing, true},
      {"the history full at the mark", 10, 30, 4, Then::Nothing, true},
      {"later ones dropped too", 10, 3, 40, Then::Nothing, false},
      {"cleared at the mark", 100, 10, 5, Then::Clear, true},
      {"the limit lowered at the mark", 100, 50, 3, Then::LowerTheLimit, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log log;
    log.setEcho(false);
    log.setHistoryLimit(c.limit);
    for (int i = 0; i < c.before; ++i) log.info("b" + std::to_string(i));
    const std::size_t mark = log.mark();
    if (c.then == Then::Clear) log.clearHistory();
    // Four places are enough for a0 to a2, so the first later message survives the lower limit.
    if (c.then == Then::LowerTheLimit) log.setHistoryLimit(4);
    for (int i = 0; i < c.after; ++i) log.info("a" + std::to_string(i));
    const auto& history = log.history();
    const std::size_t at = log.indexOf(mark);
    ASSERT_LT(at, history.size());
    // The first letter tells the side: "b" before the index, "a" from it on.
    for (std::size_t i = 0; i < history.size(); ++i) EXPECT_EQ(history[i].text[0], i < at ? 'b' : 'a') << i;
    EXPECT_EQ(history[at].text == "a0", c.firstAfterKept) << history[at].text;
    // The mark counts messages logged, not messages held, so neither clearing nor dropping sets it
    // back.
    EXPECT_EQ(log.mark(), mark + static_cast<std::size_t>(c.after));
  }
}

}  // namespace
}  // namespace engine
