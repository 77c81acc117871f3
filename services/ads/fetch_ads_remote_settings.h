#pragma once
// Fetches the remote ad settings into AdsRemoteSettings::Instance: the keys
// "NextInterstitialDelay" (whole seconds) and "ShowMediationOn2GB" (true/false) of
// the remote configuration files (services/analytics/remote_config.h). Keys that are
// absent or unreadable keep their current values.
#include "engine/core/component.h"

namespace services {

class FetchAdsRemoteSettings : public engine::Behaviour {
 public:
  bool fetched = false;

  static void describe(engine::TypeBuilder<FetchAdsRemoteSettings>& t);
  void Initialize();
};

}  // namespace services
