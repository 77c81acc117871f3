#include "services/analytics/json_lines_sink.h"

#include "engine/log/log.h"

namespace services {

nlohmann::json AnalyticsRecord::toJson() const {
  return {{"time", time}, {"service", service}, {"call", call}, {"event", event}, {"params", params}};
}

JsonLinesSink::JsonLinesSink(std::filesystem::path file, std::function<double()> now)
    : file_(std::move(file)), now_(std::move(now)) {}

void JsonLinesSink::record(const std::string& service, const std::string& call, const std::string& eventName,
                           const nlohmann::json& parameters) {
  AnalyticsRecord r;
  r.time = now_ ? now_() : 0.0;
  r.service = service;
  r.call = call;
  r.event = eventName;
  r.params = parameters;
  r.logMark = engine::log().mark();
  if (records_.size() >= kKeptRecords) records_.pop_front();
  records_.push_back(r);
  if (!file_.empty()) writeLine(records_.back());
}

void JsonLinesSink::writeLine(const AnalyticsRecord& r) {
  if (out_.stopped()) fail(out_.path().string() + " could not be rotated");
  if (!out_.isOpen())
    if (auto opened = out_.open(file_, limit_); !opened) fail(opened.error);
  // Invalid UTF-8 in a caller's text must not lose the line.
  if (auto written = out_.append(r.toJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
      !written)
    fail(written.error);
  failing_ = false;
}

void JsonLinesSink::fail(const std::string& why) {
  // One warning, with the reason, when writing starts to fail; the caller's own
  // handling of the exception follows for every record.
  if (!failing_) engine::log().warning("analytics records are not written (" + why + "); they are kept in memory");
  failing_ = true;
  throw AnalyticsSinkError(why);
}

}  // namespace services
