#include "engine/log/log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <sstream>
#include <system_error>
#include <utility>

namespace engine {

const char* logKindName(LogKind kind) {
  switch (kind) {
    case LogKind::Error: return "Error";
    case LogKind::Assert: return "Assert";
    case LogKind::Warning: return "Warning";
    case LogKind::Log: return "Log";
    case LogKind::Exception: return "Exception";
  }
  return "Log";
}

namespace {

// Local date and time with milliseconds: "2026-12-25 09:16:14.123".
std::string localTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[40];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  std::snprintf(text + n, sizeof text - n, ".%03d", static_cast<int>(millis));
  return text;
}

// One line of a message as written: control characters other than tab are
// escaped, so text from data (a key with a carriage return or an escape
// sequence) cannot rewrite what a reader sees.
void writeEscaped(std::ostream& out, std::string_view line) {
  for (const char ch : line) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\r') {
      out << "\\r";
    } else if ((c < 0x20 && c != '\t') || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out << hex;
    } else {
      out << ch;
    }
  }
}

// Lines after the first are indented: a newline inside a message (from data or
// not) can never start a line that looks like a message of its own.
void writeIndented(std::ostream& out, std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) {
      out << "    ";
      writeEscaped(out, text.substr(start, end - start));
      out << '\n';
    }
    start = end + 1;
  }
}

void writePlain(std::ostream& out, const LogMessage& message, const std::string& time) {
  if (!time.empty()) out << time << ' ';
  out << '[' << logKindName(message.kind) << "] ";
  const std::string_view text = message.text;
  const std::size_t firstEnd = std::min(text.find('\n'), text.size());
  writeEscaped(out, text.substr(0, firstEnd));
  out << '\n';
  if (firstEnd < text.size()) writeIndented(out, text.substr(firstEnd + 1));
  // Indent each stack line so a reader can tell it from the next message.
  writeIndented(out, message.stackTrace);
}

}  // namespace

Log::Log() = default;
Log::~Log() = default;

int Log::addListener(Listener listener) {
  auto entry = std::make_shared<ListenerEntry>();
  entry->id = nextId_++;
  entry->callback = std::move(listener);
  listeners_.push_back(std::move(entry));
  return listeners_.back()->id;
}

void Log::removeListener(int id) {
  // Only marks and unlinks; a dispatch in progress holds its own copy of the
  // list and skips entries that are no longer active.
  auto it = std::find_if(listeners_.begin(), listeners_.end(),
                         [id](const std::shared_ptr<ListenerEntry>& e) { return e->id == id; });
  if (it == listeners_.end()) return;
  (*it)->active = false;
  listeners_.erase(it);
}

void Log::write(LogKind kind, std::string text, std::string stackTrace) {
  LogMessage message{std::move(text), std::move(stackTrace), kind};
  record(message);
  if (!fileFailure_.empty() && !fileFailureReported_) {
    fileFailureReported_ = true;  // before writing: the report itself must not report again
    write(LogKind::Error, fileFailure_);
  }
  if (dispatching_) {
    if (currentDepth_ < kMaxNestedDepth) pending_.push_back({std::move(message), currentDepth_ + 1});
    return;
  }
  dispatch(std::move(message));
}

void Log::info(std::string text) { write(LogKind::Log, std::move(text)); }
void Log::warning(std::string text) { write(LogKind::Warning, std::move(text)); }
void Log::error(std::string text) { write(LogKind::Error, std::move(text)); }
void Log::exception(std::string text, std::string stack) {
  write(LogKind::Exception, std::move(text), std::move(stack));
}

void Log::setFile(const std::filesystem::path& file) {
  file_.close();
  filePath_ = file;
  fileFailure_.clear();
  fileFailureReported_ = false;
  if (file.empty()) return;
  if (auto opened = file_.open(file, fileLimit_); !opened) {
    fileFailed(opened.error);
    fileFailureReported_ = true;
    write(LogKind::Error, fileFailure_);
  }
}

void Log::fileFailed(const std::string& why) {
  file_.close();
  fileFailure_ = "the log file is not written this session: " + why;
  // Not through write() here: this runs inside record(); write() reports it once after.
}

void Log::setFileLimit(std::uintmax_t bytes) { fileLimit_ = std::max<std::uintmax_t>(bytes, 1024); }

void Log::writeRunHeader(const std::string& text) {
  if (!file_.isOpen()) return;
  std::ostringstream line;
  line << "==== " << localTime() << ' ';
  writeEscaped(line, text);
  line << '\n';
  appendToFile(line.str());
}

void Log::appendToFile(const std::string& lines) {
  // Written straight to the descriptor: a crash right after must not lose the line that explains it.
  if (auto r = file_.append(lines); !r) fileFailed(r.error);
}

void Log::setEcho(bool echo) { echo_ = echo; }

void Log::dropOldest(std::size_t count) {
  count = std::min(count, history_.size());
  history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(count));
  dropped_ += count;
}

void Log::clearHistory() { dropOldest(history_.size()); }

void Log::setHistoryLimit(std::size_t limit) {
  historyLimit_ = std::max<std::size_t>(limit, 1);
  if (history_.size() > historyLimit_) dropOldest(history_.size() - historyLimit_);
}

void Log::record(const LogMessage& message) {
  if (history_.size() >= historyLimit_) dropOldest(std::max<std::size_t>(historyLimit_ / 10, 1));
  history_.push_back(message);
  if (echo_) writePlain(std::cerr, message, {});
  if (file_.isOpen()) {
    std::ostringstream lines;
    writePlain(lines, message, localTime());
    appendToFile(lines.str());
  }
}

void Log::dispatch(LogMessage first) {
  // Resets the dispatch state even if a listener throws, so later messages
  // are still delivered.
  struct Reset {
    Log& log;
    ~Reset() {
      log.pending_.clear();
      log.currentDepth_ = 0;
      log.dispatching_ = false;
    }
  } reset{*this};
  dispatching_ = true;
  pending_.push_back({std::move(first), 0});
  // pending_ grows while we walk it, so index rather than iterate.
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const LogMessage message = std::move(pending_[i].message);
    currentDepth_ = pending_[i].depth;
    const auto snapshot = listeners_;  // shared_ptrs: cheap, and safe against add/remove
    for (const auto& entry : snapshot) {
      if (entry->active) entry->callback(message);
    }
  }
}

Log& log() {
  thread_local Log instance;
  return instance;
}

}  // namespace engine
