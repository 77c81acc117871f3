/*
 * Loads the remote configuration once per Initialize call and copies acceptable values into the
 * shared AdsRemoteSettings. Each key is checked separately, so a rejected one gets a warning and
 * does not stop the other.
 */
#include "services/ads/fetch_ads_remote_settings.h"

#include <cstdlib>
#include <string>

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "services/ads/ad_services.h"
#include "services/analytics/remote_config.h"

namespace services {

DRESSUP_COMPONENT(FetchAdsRemoteSettings, "FetchAdsRemoteSettings")

void FetchAdsRemoteSettings::describe(engine::TypeBuilder<FetchAdsRemoteSettings>& t) {
  t.field("fetched", &FetchAdsRemoteSettings::fetched).op("Initialize", &FetchAdsRemoteSettings::Initialize);
}

void FetchAdsRemoteSettings::Initialize() {
  engine::Runtime& rt = runtime();
  const RemoteConfig config = RemoteConfig::load(rt.options().contentDirs, rt.options().dataDir);
  AdsRemoteSettings& s = AdsRemoteSettings::Instance(rt);
  if (auto v = config.value("NextInterstitialDelay")) {
    char* end = nullptr;
    const long n = std::strtol(v->c_str(), &end, 10);
    // "30" is accepted; "30s" stops at the "s", and "-5" and "100000" fall outside the range.
    // Empty text needs its own test because strtol leaves end on the terminator. Overflow returns
    // LONG_MAX or LONG_MIN, which the range rejects.
    if (!v->empty() && *end == '\0' && n >= 0 && n < 100000) s.NextInterstitialDelay = static_cast<int>(n);
    else engine::log().warning("FetchAdsRemoteSettings: NextInterstitialDelay '" + *v + "' is not a whole number of seconds");
  }
  if (auto v = config.value("ShowMediationOn2GB")) {
    if (*v == "true" || *v == "1") s.ShowMediationOn2GB = true;
    else if (*v == "false" || *v == "0") s.ShowMediationOn2GB = false;
    else engine::log().warning("FetchAdsRemoteSettings: ShowMediationOn2GB '" + *v + "' is not true or false");
  }
  // Set even when keys were absent or rejected.
  fetched = true;
  engine::log().info("FetchAdsRemoteSettings: NextInterstitialDelay " + std::to_string(s.NextInterstitialDelay) +
                     ", ShowMediationOn2GB " + (s.ShowMediationOn2GB ? "true" : "false"));
}

}  // namespace services
