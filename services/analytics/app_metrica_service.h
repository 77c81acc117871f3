#pragma once
// Stand-in for the AppMetrica SDK: named events with a nested parameter map.
#include <string>

#include <nlohmann/json.hpp>

#include "services/analytics/service_outlet.h"

namespace services {

class AppMetricaService {
 public:
  explicit AppMetricaService(ServiceOutlet outlet) : outlet_(std::move(outlet)) {}

  // An event without parameters (recorded with null parameters).
  void reportEvent(const std::string& name);
  // `parameters` must be a JSON object whose values are texts or such objects again;
  // anything else throws std::invalid_argument, as the SDK rejects it. Sink failures
  // are thrown on to the caller.
  void reportEvent(const std::string& name, const nlohmann::json& parameters);

  // True for an object whose values are texts or (recursively) such objects.
  static bool isParameterMap(const nlohmann::json& parameters);

 private:
  ServiceOutlet outlet_;
};

}  // namespace services
