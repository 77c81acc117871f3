#pragma once
// AppOpenAdapter: while its object is active, AdMob shows an app-open advert as soon
// as one has loaded (ShowAppOpenOnLoad), from the second launch on. The first launch
// is marked with the stored key "ShowAppOpen"; the decision is taken once per run.
// Disabling it clears the switch.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "services/ads/ad_network_admob.h"

namespace services {

inline constexpr const char* kShowAppOpenKey = "ShowAppOpen";

class AppOpenAdapter : public engine::Behaviour {
 public:
  engine::Ref<AdNetworkAdmob> admob;

  static void describe(engine::TypeBuilder<AppOpenAdapter>& t);
  void onEnable() override;
  void onDisable() override;
};

}  // namespace services
