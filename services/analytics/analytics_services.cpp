#include "services/analytics/analytics_services.h"

#include "engine/log/log.h"

namespace services {
namespace {

std::unique_ptr<JsonLinesSink> makeDefaultSink(engine::Runtime& rt) {
  const auto& dataDir = rt.options().dataDir;
  return std::make_unique<JsonLinesSink>(dataDir.empty() ? std::filesystem::path() : dataDir / kAnalyticsFile,
                                         [&rt] { return static_cast<double>(rt.clock().realMicros()) * 1e-6; });
}

}  // namespace

AnalyticsServices::AnalyticsServices(engine::Runtime& rt)
    : default_(makeDefaultSink(rt)),
      appMetrica_(outletFor(kAppMetrica)),
      gameAnalytics_(
          outletFor(kGameAnalytics), [&rt] { return rt.device().networkReachable(); },
          [&rt] { return RemoteConfig::load(rt.options().contentDirs, rt.options().dataDir); }),
      firebase_(outletFor(kFirebase), [&rt] { return rt.clock().frameCount(); }) {}

std::string AnalyticsServices::logLine(const std::string& service, const std::string& call, const std::string& event,
                                       const nlohmann::json& params) {
  return std::string(kAnalyticsLogPrefix) + service + " " + call + " \"" + event + "\" " +
         params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

ServiceOutlet AnalyticsServices::outletFor(const char* service) {
  // Looks the sink up at each call, so setSink() applies to every service at once.
  // The log line comes after the sink has taken the record: a record's logMark is
  // then the mark of its own line, and a script started later sees it as earlier.
  return [this, service](const std::string& call, const std::string& event, const nlohmann::json& params) {
    const std::string line = logLine(service, call, event, params);
    try {
      sink().record(service, call, event, params);
    } catch (...) {
      engine::log().info(line);
      throw;
    }
    engine::log().info(line);
  };
}

void AnalyticsServices::lateUpdate(engine::Runtime&) {
  gameAnalytics_.poll();
  firebase_.deliverDue();
}

AnalyticsServices& analytics(engine::Runtime& rt) {
  if (auto* s = rt.system<AnalyticsServices>()) return *s;
  return rt.addSystem<AnalyticsServices>(rt);
}

}  // namespace services
