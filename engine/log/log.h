#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/safe_files.h"

namespace engine {

enum class LogKind { Error, Assert, Warning, Log, Exception };

// "Error", "Assert", "Warning", "Log", "Exception".
const char* logKindName(LogKind kind);

struct LogMessage {
  std::string text;
  std::string stackTrace;
  LogKind kind = LogKind::Log;
};

// Collects every message of its thread, echoes it as plain lines
// ("[Kind] text", further lines of the text and stack trace lines indented
// below) to stderr and/or a file, keeps a bounded history and hands each message
// to the listeners. File lines start with the local date and time
// ("2026-12-25 09:16:14.123 [Error] ..."); control characters in a text are
// escaped (\r, \x1B), so text from data cannot forge or hide a line. The file
// is rotated to "<file>.1" when it reaches its limit, at start or while writing.
// It is opened without following a link and only as a regular file (a FIFO or a
// folder under its name is refused at once). When it cannot be opened, written or
// rotated, that is said once (an error message, on stderr and to the listeners)
// and nothing more goes to the file this session, so it never grows past the limit.
//
// Dispatch rules (all on the main thread):
// - A message written while listeners are running (for example by a listener)
//   is recorded at once but handed to listeners only after the current
//   message has reached every listener. No listener is ever re-entered.
// - Messages caused by messages caused by ... are delivered up to
//   kMaxNestedDepth generations deep; deeper ones are still recorded (history,
//   echo, file) but not delivered, so a listener that logs on every message
//   cannot loop forever.
// - A listener added during dispatch receives the following messages, not the
//   current one. A listener removed during dispatch (even by itself) is not
//   called again, not even for the current message.
class Log {
public:
  using Listener = std::function<void(const LogMessage&)>;

  // Enough for any script or test to look back over; a session of hours keeps no more.
  static constexpr std::size_t kDefaultHistoryLimit = 2000;
  static constexpr int kMaxNestedDepth = 8;

  Log();
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  int addListener(Listener listener);
  void removeListener(int id);

  void write(LogKind kind, std::string text, std::string stackTrace = {});
  void info(std::string text);
  void warning(std::string text);
  void error(std::string text);
  void exception(std::string text, std::string stack);

  // Appends plain lines to this file, creating its folders. Empty path = no file.
  void setFile(const std::filesystem::path& file);
  static constexpr std::uintmax_t kDefaultFileLimit = 1u << 20;
  void setFileLimit(std::uintmax_t bytes);  // at least 1 KiB
  // A line marking the start of a run in the file ("==== TIME text"): version, seed, data folder.
  void writeRunHeader(const std::string& text);
  void setEcho(bool echo);  // plain lines to stderr; on by default

  // Every message since the last clearHistory(). When the limit is reached the
  // oldest tenth is dropped in one go, so appending stays cheap.
  const std::vector<LogMessage>& history() const { return history_; }
  void clearHistory();
  void setHistoryLimit(std::size_t limit);
  // A place in the stream of messages that stays where it was when older messages
  // leave the history: the number of messages recorded before it.
  std::size_t mark() const { return dropped_ + history_.size(); }
  // The history index of the first message after `mark` (0 when that message has left).
  std::size_t indexOf(std::size_t mark) const { return mark > dropped_ ? mark - dropped_ : 0; }

private:
  struct ListenerEntry {
    int id = 0;
    Listener callback;
    bool active = true;
  };
  struct Pending {
    LogMessage message;
    int depth = 0;
  };

  void record(const LogMessage& message);
  void dropOldest(std::size_t count);
  void appendToFile(const std::string& lines);
  void dispatch(LogMessage message);

  std::vector<std::shared_ptr<ListenerEntry>> listeners_;
  std::vector<Pending> pending_;
  std::vector<LogMessage> history_;
  std::size_t dropped_ = 0;  // messages that have left the history (see mark())
  std::size_t historyLimit_ = kDefaultHistoryLimit;
  void fileFailed(const std::string& why);

  AppendFile file_;
  std::filesystem::path filePath_;
  std::uintmax_t fileLimit_ = kDefaultFileLimit;
  std::string fileFailure_;  // set when the file stopped; reported once
  bool fileFailureReported_ = false;
  bool echo_ = true;
  bool dispatching_ = false;
  int currentDepth_ = 0;
  int nextId_ = 1;
};

// The log of this thread: a thread runs at most one game runtime (the simulator
// runs one player a thread), and each has its own messages, listeners and file.
Log& log();

}  // namespace engine
