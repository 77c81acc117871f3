#pragma once
// Every advert and consent request of the scene flow and of the level's exits and
// ad breaks goes through these functions, so the whole game asks for adverts in
// one place. Each forwards to the live AdsManager, which decides what is shown
// (consent, pacing, fill). A run without an ad manager (a scene started on its own
// in a test) logs the request and does nothing.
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

// A paced interstitial for `placement` (ShowInterstitial); true when one was ready
// to show at the moment of the request.
bool requestInterstitial(engine::Runtime& rt, std::string_view placement);
// True when an interstitial is loaded and the pacing allows it (HasInterstitial).
bool isInterstitialReady(engine::Runtime& rt);
void requestBanner(engine::Runtime& rt);
void hideBanner(engine::Runtime& rt);
// The once-per-launch app-open advert (ShowAppOpen); false without an ad manager.
bool requestAppOpen(engine::Runtime& rt);
// Starts consent gathering (Initialize_Consent); its completion starts the ad networks.
void startConsentGathering(engine::Runtime& rt);
// The consent platform's privacy options form (changing the consent answer); no
// new gathering. False when there is no answer to change or no ad manager.
bool openPrivacyOptions(engine::Runtime& rt);
bool privacyOptionsAvailable(engine::Runtime& rt);
// The privacy-policy page and the developer's page as the ad manager holds them
// (VisitWebsite also holds back the app-open advert for the return from the
// browser); without an ad manager, the same addresses from the settings.
void openPrivacyPolicy(engine::Runtime& rt);
void openDeveloperPage(engine::Runtime& rt);

}  // namespace game
