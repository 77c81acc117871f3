#pragma once
// The ad-mediation facility's small services, reached through the runtime:
//   AdConstants          network reachability, the debug-build flag, debug mode
//   AdsRemoteSettings    the remote ad settings (pacing delay, MAX on 2 GB devices)
//   AnalyticsManager     the placement name and custom events of the facility's reports
//   MonetizationLogger   the facility's debug log
//   MobileToast          system toasts
//   FirebaseManager      the Firebase services the facility uses
//   AndroidBridge        static calls on app-side Android classes
#include <optional>
#include <string>
#include <vector>

#include "services/ads/ad_services.h"

namespace services {

namespace AdConstants {
bool InternetAvailable(engine::Runtime& rt);
bool IsDebugBuild(engine::Runtime& rt);
void SwitchToDebugMode(engine::Runtime& rt);
}  // namespace AdConstants

namespace AnalyticsManager {
void SetPlacementName(engine::Runtime& rt, const std::string& placement);
const std::string& PlacementName(engine::Runtime& rt);
// Recorded by the facility and written to the log as
// "AnalyticsManager: ReportCustomEvent Extras [Ram, 4GB]".
void ReportCustomEvent(engine::Runtime& rt, AnalyticsType type, const std::vector<std::string>& data);
}  // namespace AnalyticsManager

namespace MonetizationLogger {
void Log(const std::string& text);
}  // namespace MonetizationLogger

namespace MobileToast {
void Show(engine::Runtime& rt, const std::string& message, bool longDuration);
}  // namespace MobileToast

namespace FirebaseManager {
void Initialize(engine::Runtime& rt);
}  // namespace FirebaseManager

namespace AndroidBridge {
// The text a static method of an app-side Android class returns; nullopt when the
// class or method is missing or the call fails. This build answers
// com.marivell.device.MVMonetization.getAdvertisingId from the simulated device.
std::optional<std::string> CallStatic(engine::Runtime& rt, const std::string& className, const std::string& method);
}  // namespace AndroidBridge

}  // namespace services
