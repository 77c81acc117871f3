#pragma once
// The facility's MAX adapter over the simulated MAX network: interstitials, rewarded
// adverts and the banner. It reads its ids and flags from the ad manager (AdHost) and
// reports to it on the main thread. A failed load asks again after the simulation's
// retry time; a closed advert is replaced by a new load.
#include <string>

#include "engine/core/component.h"

namespace services {

class AdNetworkAppLovin : public engine::Behaviour {
 public:
  bool isInitialized = false;
  bool BannerCreated = false;
  bool BannerLoaded = false;
  bool InterstitialLoaded = false;
  bool RewardedLoaded = false;
  // What the SDK was started with.
  std::string sdkKey;
  bool ageRestrictedUser = false;
  bool hasUserConsent = false;
  std::string testDeviceAdvertisingId;
  bool verboseLogging = false;

  static void describe(engine::TypeBuilder<AdNetworkAppLovin>& t);

  void Initialize();
  bool HasInterstitial(bool doRequest);
  bool HasRewarded(bool doRequest);
  void ShowInterstitial();
  void ShowRewardedAd();
  // Creates the banner at the ad manager's MaxBannerPos; it reports through the
  // ad manager's OnMaxBannerLoaded / OnMaxBannerFailed.
  void InitializeBannerAds();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();

 private:
  void load(bool rewarded);
  bool initializing_ = false;
  bool interstitialLoading_ = false;
  bool rewardedLoading_ = false;
};

}  // namespace services
