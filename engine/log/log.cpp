#include "engine/log/log.h"

#include <algorithm>
#include <iostream>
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

void writePlain(std::ostream& out, const LogMessage& message) {
  out << '[' << logKindName(message.kind) << "] " << message.text << '\n';
  if (message.stackTrace.empty()) return;
  // Indent each stack line so a reader can tell it from the next message.
  std::size_t start = 0;
  while (start < message.stackTrace.size()) {
    std::size_t end = message.stackTrace.find('\n', start);
    if (end == std::string::npos) end = message.stackTrace.size();
    if (end > start) out << "    " << std::string_view(message.stackTrace).substr(start, end - start) << '\n';
    start = end + 1;
  }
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
  file_.reset();
  if (file.empty()) return;
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  auto stream = std::make_unique<std::ofstream>(file, std::ios::app | std::ios::binary);
  if (!*stream) {
    // Not logged through write(): that would try the same broken file again.
    std::cerr << "[Error] cannot open log file " << file.string() << '\n';
    return;
  }
  file_ = std::move(stream);
}

void Log::setEcho(bool echo) { echo_ = echo; }

void Log::setHistoryLimit(std::size_t limit) {
  historyLimit_ = std::max<std::size_t>(limit, 1);
  if (history_.size() > historyLimit_) {
    history_.erase(history_.begin(),
                   history_.begin() + static_cast<std::ptrdiff_t>(history_.size() - historyLimit_));
  }
}

void Log::record(const LogMessage& message) {
  if (history_.size() >= historyLimit_) {
    const std::size_t drop = std::max<std::size_t>(historyLimit_ / 10, 1);
    history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(drop));
  }
  history_.push_back(message);
  if (echo_) writePlain(std::cerr, message);
  if (file_) {
    writePlain(*file_, message);
    file_->flush();  // a crash right after must not lose the line that explains it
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
  static Log instance;
  return instance;
}

}  // namespace engine
