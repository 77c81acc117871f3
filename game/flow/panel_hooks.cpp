#include "game/flow/panel_hooks.h"

#include <string>

#include "engine/log/log.h"

namespace game {

void showInterstitial(engine::Runtime& /*rt*/, std::string_view placement) {
  engine::log().info("Interstitial '" + std::string(placement) + "': no advert is available");
}

}  // namespace game
