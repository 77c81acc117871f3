#pragma once
// The default sink: keeps every record in memory and appends it as one JSON line to
// a file (flushed per line, so the file is complete even if the game is killed).
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "services/analytics/analytics_sink.h"

namespace services {

class JsonLinesSink final : public AnalyticsSink {
 public:
  // An empty `file` keeps the record in memory only. `now` gives the time stamp.
  JsonLinesSink(std::filesystem::path file, std::function<double()> now);

  // Keeps the record first, then writes the line; throws AnalyticsSinkError when the
  // file cannot be opened or written (the record stays in memory).
  void record(const std::string& service, const std::string& call, const std::string& eventName,
              const nlohmann::json& parameters) override;

  const std::vector<AnalyticsRecord>& records() const { return records_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  void writeLine(const AnalyticsRecord& r);
  [[noreturn]] void fail(const std::string& why);

  std::filesystem::path file_;
  std::function<double()> now_;
  std::unique_ptr<std::ofstream> out_;
  std::vector<AnalyticsRecord> records_;
  bool failing_ = false;  // the last write failed (warned once)
};

}  // namespace services
