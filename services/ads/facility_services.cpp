/*
 * Thin entry points that keep no state of their own: flags, placement, events and remote settings
 * live in the runtime's AdServices, while reachability and toasts go to its device. Callers using
 * the same runtime therefore see each other's changes.
 */
#include "services/ads/facility_services.h"

#include "engine/log/log.h"

namespace services {

bool AdConstants::InternetAvailable(engine::Runtime& rt) { return rt.device().networkReachable(); }
bool AdConstants::IsDebugBuild(engine::Runtime& rt) { return ads(rt).debugBuild; }
// Sets debugMode only; IsDebugBuild reads the separate debugBuild flag and is unaffected.
// TestAdView shows its unit and placement line while debugMode is set.
void AdConstants::SwitchToDebugMode(engine::Runtime& rt) {
  ads(rt).debugMode = true;
  engine::log().info("AdConstants: switched to debug mode");
  rt.device().showToast("Ads debug mode on", false);
}

void AdsRemoteSettings::Initialize(engine::Runtime& rt) { ads(rt).initializeRemoteSettings(); }
AdsRemoteSettings& AdsRemoteSettings::Instance(engine::Runtime& rt) { return ads(rt).remoteSettings(); }

void AnalyticsManager::SetPlacementName(engine::Runtime& rt, const std::string& placement) { ads(rt).PlacementName = placement; }
// Hands out a reference, so a caller that needs the present name after a later SetPlacementName
// must copy it.
const std::string& AnalyticsManager::PlacementName(engine::Runtime& rt) { return ads(rt).PlacementName; }
void AnalyticsManager::ReportCustomEvent(engine::Runtime& rt, AnalyticsType type, const std::vector<std::string>& data) {
  ads(rt).recordCustomEvent({type, data});
  std::string list;
  for (const auto& d : data) list += (list.empty() ? "" : ", ") + d;
  engine::log().info(std::string("AnalyticsManager: ReportCustomEvent ") + analyticsTypeName(type) + " [" + list + "]");
}

void MonetizationLogger::Log(const std::string& text) { engine::log().info(text); }

void MobileToast::Show(engine::Runtime& rt, const std::string& message, bool longDuration) {
  rt.device().showToast(message, longDuration);
}

void FirebaseManager::Initialize(engine::Runtime& rt) {
  // Repeated calls end here, so the initialised line is logged once for each AdServices.
  if (ads(rt).firebaseInitialized) return;
  ads(rt).firebaseInitialized = true;
  engine::log().info("FirebaseManager: initialised");
}

std::optional<std::string> AndroidBridge::CallStatic(engine::Runtime& rt, const std::string& className,
                                                     const std::string& method) {
  // Both names must match exactly, including case.
  if (className == "com.marivell.device.MVMonetization" && method == "getAdvertisingId")
    return ads(rt).simulation().advertisingId;
  return std::nullopt;
}

}  // namespace services
