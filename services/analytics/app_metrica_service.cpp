/*
 * Passes named events to the outlet and refuses parameters that are not nested maps of texts
 * before anything is recorded.
 */
#include "services/analytics/app_metrica_service.h"

#include <stdexcept>

namespace services {

bool AppMetricaService::isParameterMap(const nlohmann::json& parameters) {
  if (!parameters.is_object()) return false;
  // An empty object passes, at any depth. {"a": {"b": "c"}} passes too, while {"a": 1} fails
  // because 1 is neither a text nor an object.
  for (const auto& [key, value] : parameters.items())
    if (!value.is_string() && !isParameterMap(value)) return false;
  return true;
}

void AppMetricaService::reportEvent(const std::string& name) { outlet_("reportEvent", name, nullptr); }

void AppMetricaService::reportEvent(const std::string& name, const nlohmann::json& parameters) {
  if (!isParameterMap(parameters))
    throw std::invalid_argument("AppMetrica parameters must be a map of texts or nested maps: " + parameters.dump());
  outlet_("reportEvent", name, parameters);
}

}  // namespace services
