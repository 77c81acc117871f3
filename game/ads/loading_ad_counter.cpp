/*
 * Asks for an interstitial and closes its own panel shortly afterwards.
 */
#include "game/ads/loading_ad_counter.h"

#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "game/ads/ads_manager.h"
#include "game/ads/live_ads.h"

namespace game {

DRESSUP_COMPONENT(LoadingAdCounter, "LoadingAdCounter")

void LoadingAdCounter::describe(engine::TypeBuilder<LoadingAdCounter>& t) {
  t.op("ClosePanelCallAd", &LoadingAdCounter::ClosePanelCallAd).op("ClosePanel", &LoadingAdCounter::ClosePanel);
}

void LoadingAdCounter::ClosePanelCallAd() {
  if (AdsManager* ads = liveAdsFor("LoadingAdCounter")) ads->ShowInterstitial(kPlacement);
  engine::log().info(" Showing Static Ad ... AdMob interstitial etc ");
  // Scheduled whether or not an ad manager was live, so the panel does not stay open. The name is
  // the one registered in describe.
  invoke("ClosePanel", kCloseDelay);
}

void LoadingAdCounter::ClosePanel() { object().setActive(false); }

}  // namespace game
