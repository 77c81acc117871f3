#pragma once
// Calls from the level's panels into the advert service.
#include <string_view>

namespace game {

// Asks the live ad manager for a paced interstitial at `placement`; without one
// (a scene started on its own) the request is logged and nothing is shown.
void showInterstitial(std::string_view placement);

}  // namespace game
