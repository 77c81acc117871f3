#include "game/flow/ad_requests.h"

#include <string>

#include "engine/log/log.h"

namespace game {

// No ad manager is connected yet: each request is logged and reports no advert.

bool requestInterstitial(engine::Runtime& /*rt*/, std::string_view placement) {
  engine::log().info("advert: interstitial \"" + std::string(placement) + "\" requested, no ad manager: none shown");
  return false;
}

bool isInterstitialReady(engine::Runtime& /*rt*/) { return false; }

void requestBanner(engine::Runtime& /*rt*/) { engine::log().info("advert: banner requested, no ad manager: none shown"); }

void hideBanner(engine::Runtime& /*rt*/) { engine::log().info("advert: banner hidden"); }

bool requestAppOpen(engine::Runtime& /*rt*/) {
  engine::log().info("advert: app-open requested, no ad manager: none shown");
  return false;
}

void startConsentGathering(engine::Runtime& /*rt*/, std::function<void()> onDone) {
  engine::log().info("consent: gathering started, no consent platform: not required");
  if (onDone) onDone();
}

}  // namespace game
