#pragma once
// What a stand-in hands each call to: the call's name, the event name and the
// parameters. Bound by AnalyticsServices to the current sink and the service's name.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace services {

using ServiceOutlet = std::function<void(const std::string& call, const std::string& event, const nlohmann::json& params)>;

}  // namespace services
