// Interstitial pacing, interstitial and rewarded requests, reward delivery.
#include "engine/core/runtime.h"
#include "game/ads/ads_manager.h"
#include "services/ads/facility_services.h"

namespace game {

bool AdsManager::interstitialLoadedAnywhere() const {
  services::AdNetworkAppLovin* max = Applovin.get();
  services::AdNetworkAdmob* admob = Admob.get();
  return (max && max->HasInterstitial(false)) || (admob && admob->HasInterstitial(false));
}

// The comparison is strict. With a NextInterstitialDelay of 30 and an advert requested at play
// clock 100, the timer becomes 130, so a clock of exactly 130 still waits and 130.1 is ready.
bool AdsManager::ReadyForNextInterstitial() const { return playClock() > InterstitialTimer; }

bool AdsManager::HasInterstitial() const { return interstitialLoadedAnywhere() && ReadyForNextInterstitial(); }

bool AdsManager::HasRewarded() const {
  services::AdNetworkAppLovin* max = Applovin.get();
  services::AdNetworkAdmob* admob = Admob.get();
  return (max && max->HasRewarded(false)) || (admob && admob->HasRewarded(false));
}

// A loaded interstitial counts even inside the pacing delay, because ShowRewarded falls back to
// one with the pacing lifted.
bool AdsManager::HasAnyRewarded() const { return HasRewarded() || interstitialLoadedAnywhere(); }

AdsManager::AdFormat AdsManager::InterstitialType() const {
  // The held callback alone decides the type, so code that sets or clears OnRewardComplete also
  // changes what is reported here.
  return OnRewardComplete ? AdFormat::RewardedInt : AdFormat::Interstitial;
}

void AdsManager::ExtendInterstitialTime() {
  InterstitialTimer = playClock() + static_cast<float>(services::AdsRemoteSettings::Instance(runtime()).NextInterstitialDelay);
}

void AdsManager::ResetInterstitialTime() { InterstitialTimer = 0; }

void AdsManager::ShowInterstitial() {
  if (!HasInterstitial()) return;
  // The delay restarts when the advert is requested, not when it closes. MAX is then asked first,
  // and AdMob only when MAX is absent or has nothing loaded.
  ExtendInterstitialTime();
  if (services::AdNetworkAppLovin* max = Applovin.get(); max && max->HasInterstitial(true)) {
    max->ShowInterstitial();
  } else if (services::AdNetworkAdmob* admob = Admob.get(); admob && admob->HasInterstitial(true)) {
    admob->ShowInterstitial();
  }
}

void AdsManager::ShowInterstitial(const std::string& placementName) {
  services::AnalyticsManager::SetPlacementName(runtime(), placementName);
  // Drops a reward left by an earlier request, so that a later InvokeReward pays nothing for this
  // plain advert.
  OnRewardComplete = nullptr;
  ShowInterstitial();
}

void AdsManager::ShowInterstitial(std::function<void()> onReward, const std::string& placementName) {
  services::AnalyticsManager::SetPlacementName(runtime(), placementName);
  OnRewardComplete = std::move(onReward);
  // Lifts the pacing for this request, leaving the choice to whether an advert is loaded. It must
  // come before the call below, which sets the timer again.
  InterstitialTimer = 0;
  ShowInterstitial();
}

void AdsManager::ShowInterstitial_Static(const std::string& placementName) {
  services::AnalyticsManager::SetPlacementName(runtime(), placementName);
  services::AdNetworkAdmob* admob = Admob.get();
  if (playClock() > InterstitialTimer && admob && admob->HasInterstitial(true)) {
    ExtendInterstitialTime();
    admob->ShowInterstitial();
  }
}

// Asks AdMob only and does not read the timer, yet a shown advert still restarts the delay for the
// paced ones.
void AdsManager::ShowInterstitial_Static(std::function<void()> onReward, const std::string& placementName) {
  services::AnalyticsManager::SetPlacementName(runtime(), placementName);
  OnRewardComplete = std::move(onReward);
  services::AdNetworkAdmob* admob = Admob.get();
  if (admob && admob->HasInterstitial(true)) {
    ExtendInterstitialTime();
    admob->ShowInterstitial();
  }
}

void AdsManager::ShowRewarded(std::function<void()> UserReward, const std::string& placementName) {
  // Offline, the request ends before anything is stored, so the callback and placement name of an
  // earlier request stay as they were.
  if (!services::AdConstants::InternetAvailable(runtime())) {
    services::MobileToast::Show(runtime(), kNoInternetToast, true);
    return;
  }
  // Copied rather than moved, because the interstitial fallback at the end still needs UserReward.
  OnRewardComplete = UserReward;
  services::AnalyticsManager::SetPlacementName(runtime(), placementName);
  if (services::AdNetworkAppLovin* max = Applovin.get(); max && max->HasRewarded(true)) {
    // Rewarded adverts ignore the pacing but restart it, which keeps a paced interstitial from
    // following directly.
    ExtendInterstitialTime();
    max->ShowRewardedAd();
    return;
  }
  if (services::AdNetworkAdmob* admob = Admob.get(); admob && admob->HasRewarded(true)) {
    ExtendInterstitialTime();
    admob->ShowRewardedAd();
    return;
  }
  // No rewarded advert anywhere: an interstitial without pacing that pays when it closes.
  ShowInterstitial(std::move(UserReward), placementName);
}

void AdsManager::InvokeReward() {
  // Cleared before it runs, so a reward that asks for the next advert keeps that one's callback.
  std::function<void()> reward = std::move(OnRewardComplete);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly;
  // InterstitialType depends on that.
  OnRewardComplete = nullptr;
  if (reward) reward();
}

}  // namespace game
