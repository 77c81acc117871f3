/*
 * Turns the admob object's ShowAppOpenOnLoad on and off with the component, using a launch
 * decision kept in AdServices so that re-enabling reuses it.
 */
#include "services/ads/app_open_adapter.h"

#include "engine/core/runtime.h"
#include "services/ads/ad_services.h"

namespace services {

DRESSUP_COMPONENT(AppOpenAdapter, "AppOpenAdapter")

void AppOpenAdapter::describe(engine::TypeBuilder<AppOpenAdapter>& t) { t.field("admob", &AppOpenAdapter::admob); }

void AppOpenAdapter::onEnable() {
  AdServices& s = ads(runtime());
  if (!s.launchCounted) {
    s.launchCounted = true;
    engine::PreferenceStore& prefs = runtime().prefs();
    // Read before the key is written below; otherwise the first launch would count as a later one.
    s.laterLaunch = prefs.hasKey(kShowAppOpenKey);
    if (!s.laterLaunch) {
      prefs.setInt(kShowAppOpenKey, 1);
      prefs.flush();
    }
  }
  if (AdNetworkAdmob* a = admob.get(); a && s.laterLaunch) a->ShowAppOpenOnLoad = true;
}

void AppOpenAdapter::onDisable() {
  if (AdNetworkAdmob* a = admob.get()) a->ShowAppOpenOnLoad = false;
}

}  // namespace services
