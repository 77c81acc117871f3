/*
 * Ties the MREC and the banner to panels being enabled and disabled.
 */
#include "game/ads/banner_panel_hooks.h"

#include "game/ads/ads_manager.h"
#include "game/ads/live_ads.h"

namespace game {

DRESSUP_COMPONENT(BigBannerLoading, "BigBannerLoading")
DRESSUP_COMPONENT(SubimitBannerOff, "SubimitBannerOff")

void BigBannerLoading::onEnable() {
  if (AdsManager* ads = liveAdsFor("BigBannerLoading")) {
    // The position is settled before the MREC is shown.
    ads->RepositionMREC(services::AdPosition::Bottom);
    ads->ShowMREC();
  }
}

void BigBannerLoading::onDisable() {
  // The ad manager may already be gone when a panel is disabled, so its absence is passed over
  // here.
  if (AdsManager* ads = AdsManager::Instance()) ads->HideMREC();
}

void SubimitBannerOff::onEnable() {
  if (AdsManager* ads = liveAdsFor("SubimitBannerOff")) ads->HideBanner();
}

void SubimitBannerOff::onDisable() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

}  // namespace game
