/*
 * Forwards a named placement to the live ad manager, or logs that nothing was shown when there is
 * none.
 */
#include "game/flow/panel_hooks.h"

#include <string>

#include "engine/log/log.h"
#include "game/ads/ads_manager.h"

namespace game {

void showInterstitial(std::string_view placement) {
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->ShowInterstitial(std::string(placement));
    return;
  }
  engine::log().info("Interstitial '" + std::string(placement) + "': no ad manager in this scene, none shown");
}

}  // namespace game
