#pragma once
// Every advert and consent request of the scene flow and of the level's exits and
// ad breaks goes through these functions, so the whole game asks for adverts in
// one place. Until the ad manager is connected they write a log line naming the
// request and report that no advert is available; consent gathering completes at
// once as not required.
#include <functional>
#include <string_view>

namespace engine {
class Runtime;
}

namespace game {

// The placements the flow and the level ask for.
namespace placements {
inline constexpr std::string_view LevelExit = "LevelExit_Ad";
inline constexpr std::string_view LevelFailed = "LevelFailed_Ad";
inline constexpr std::string_view MainSelection = "MainSelection_Ad";
inline constexpr std::string_view InGame30Sec = "30Sec_InGame_Ad";
}  // namespace placements

// An interstitial for `placement`; false when none was shown.
bool requestInterstitial(engine::Runtime& rt, std::string_view placement);
bool isInterstitialReady(engine::Runtime& rt);
void requestBanner(engine::Runtime& rt);
void hideBanner(engine::Runtime& rt);
// The once-per-launch app-open advert; false when none was shown.
bool requestAppOpen(engine::Runtime& rt);
// Starts the privacy-consent flow; `onDone` runs on the main thread once it is over
// (at once while no consent platform is connected: consent not required).
void startConsentGathering(engine::Runtime& rt, std::function<void()> onDone);

}  // namespace game
