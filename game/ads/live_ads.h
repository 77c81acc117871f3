#pragma once
// The live ad manager for a scene hook, or nullptr with a warning naming the hook:
// a scene whose hooks run before (or without) an ad manager gets no advert.
#include <string>

namespace game {

class AdsManager;

AdsManager* liveAdsFor(const std::string& hook);

}  // namespace game
