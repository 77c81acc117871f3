#pragma once
// The default sink: keeps the latest records in memory and appends each as one JSON
// line to a file (written at once, so the file is complete even if the game is
// killed). The file is rotated as the log is: at kFileLimit bytes it becomes
// "<file>.1" and a new one begins; it is never written through a link nor to
// anything but a regular file.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>

#include "engine/prefs/safe_files.h"
#include "services/analytics/analytics_sink.h"

namespace services {

class JsonLinesSink final : public AnalyticsSink {
 public:
  // The records kept in memory for scripts and tests; older ones are dropped, so
  // a session of hours keeps no more than this.
  static constexpr std::size_t kKeptRecords = 1000;
  static constexpr std::uintmax_t kFileLimit = 1u << 20;

  // An empty `file` keeps the record in memory only. `now` gives the time stamp.
  JsonLinesSink(std::filesystem::path file, std::function<double()> now);

  // Keeps the record first, then writes the line; throws AnalyticsSinkError when the
  // file cannot be opened or written (the record stays in memory).
  void record(const std::string& service, const std::string& call, const std::string& eventName,
              const nlohmann::json& parameters) override;

  const std::deque<AnalyticsRecord>& records() const { return records_; }
  const std::filesystem::path& file() const { return file_; }
  void setFileLimit(std::uintmax_t bytes) { limit_ = bytes; }

 private:
  void writeLine(const AnalyticsRecord& r);
  [[noreturn]] void fail(const std::string& why);

  std::filesystem::path file_;
  std::function<double()> now_;
  engine::AppendFile out_;
  std::uintmax_t limit_ = kFileLimit;
  std::deque<AnalyticsRecord> records_;
  bool failing_ = false;  // the last write failed (warned once)
};

}  // namespace services
