#pragma once
// Calls from the level's panels into the advert service.
#include <string_view>

namespace engine {
class Runtime;
}

namespace game {

// Asks for an interstitial advert at `placement`. No advert service is connected
// yet, so it logs that none is available.
void showInterstitial(engine::Runtime& rt, std::string_view placement);

}  // namespace game
