#include "services/analytics/json_lines_sink.h"

#include <system_error>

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
  r.logMark = engine::log().history().size();
  records_.push_back(r);
  if (!file_.empty()) writeLine(records_.back());
}

void JsonLinesSink::writeLine(const AnalyticsRecord& r) {
  if (!out_ || !*out_) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    out_ = std::make_unique<std::ofstream>(file_, std::ios::app | std::ios::binary);
    if (!*out_) {
      out_.reset();
      throw AnalyticsSinkError("cannot open " + file_.string());
    }
  }
  // Invalid UTF-8 in a caller's text must not lose the line.
  *out_ << r.toJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out_->flush();
  if (!*out_) {
    out_.reset();
    throw AnalyticsSinkError("cannot write " + file_.string());
  }
}

}  // namespace services
