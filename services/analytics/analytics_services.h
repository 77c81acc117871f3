#pragma once
// The three analytics stand-ins of one runtime, held by a runtime system so every
// caller reaches the same ones: services::analytics(rt).appMetrica() and so on.
//
// Every call is handed to one sink. The default sink is a JsonLinesSink writing
// <dataDir>/analytics.jsonl and keeping the record in memory (records()). A sink's
// failure is thrown on to the stand-in's caller, as a failing SDK would; the game's
// analytics code catches and logs it. Each call is also written to the debug log as
// one line, "analytics: SERVICE CALL \"EVENT\" PARAMETERS-JSON".
#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "services/analytics/analytics_sink.h"
#include "services/analytics/app_metrica_service.h"
#include "services/analytics/firebase_service.h"
#include "services/analytics/game_analytics_service.h"
#include "services/analytics/json_lines_sink.h"

namespace services {

inline constexpr const char* kAnalyticsFile = "analytics.jsonl";
inline constexpr const char* kAnalyticsLogPrefix = "analytics: ";

class AnalyticsServices final : public engine::System {
 public:
  explicit AnalyticsServices(engine::Runtime& rt);

  AppMetricaService& appMetrica() { return appMetrica_; }
  GameAnalyticsService& gameAnalytics() { return gameAnalytics_; }
  FirebaseService& firebase() { return firebase_; }

  // Puts another sink in place of the default one (a test double, an uploader);
  // nullptr puts the default one back, with its record intact.
  void setSink(std::unique_ptr<AnalyticsSink> sink) { replacement_ = std::move(sink); }
  AnalyticsSink& sink() { return replacement_ ? *replacement_ : static_cast<AnalyticsSink&>(*default_); }
  JsonLinesSink& defaultSink() { return *default_; }
  // What the default sink recorded (calls made while another sink was in place are
  // not in it).
  const std::deque<AnalyticsRecord>& records() const { return default_->records(); }

  void lateUpdate(engine::Runtime&) override;

  static std::string logLine(const std::string& service, const std::string& call, const std::string& event,
                             const nlohmann::json& params);

 private:
  ServiceOutlet outletFor(const char* service);

  std::unique_ptr<JsonLinesSink> default_;
  std::unique_ptr<AnalyticsSink> replacement_;
  AppMetricaService appMetrica_;
  GameAnalyticsService gameAnalytics_;
  FirebaseService firebase_;
};

// The runtime's analytics services, added to it on first use.
AnalyticsServices& analytics(engine::Runtime& rt);

}  // namespace services
