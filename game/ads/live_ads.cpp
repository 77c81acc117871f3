/*
 * Looks up the live ad manager in one place, logging a warning when there is none.
 */
#include "game/ads/live_ads.h"

#include "engine/log/log.h"
#include "game/ads/ads_manager.h"

namespace game {

AdsManager* liveAdsFor(const std::string& hook) {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) engine::log().warning(hook + ": no ad manager is live");
  return ads;
}

}  // namespace game
