// Steps of the level that belong to the advert pacing, analytics and the banner.
// Each is called from its place in the level already; the features that own them
// fill in the bodies.
#include <string_view>

#include "game/level/dress_up.h"

namespace game {

// Advert pacing: the 30-second WaitingForAd routine, started right after the reset.
void DressUp::startAdPacingWait() {}

// Analytics: the progression Start event for "FreeMode" or "MultiplayerMode", score 1.
void DressUp::sendStartEvent(std::string_view /*progression*/) {}

// Banner: ShowBanner of the ad manager, 2.5 s after the level started.
void DressUp::DelayAdShow() {}

// Advert pacing: counts an item change; the third one after 30 s asks for an advert.
void DressUp::CallAdAfterThreeForSubGrids() {}

// Advert pacing: counts a tab selection; the third one after 30 s asks for an advert.
void DressUp::CallAdAfterFive() {}

}  // namespace game
