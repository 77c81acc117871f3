#pragma once
// The facility's AdMob adapter over the simulated AdMob network: interstitials,
// rewarded and app-open adverts, the banner and the MREC. Every request carries the
// extra "npa" ("0" with personalised adverts, "1" without). Each format walks its
// list of ad-unit ids: a failed load moves the cursor to the next id and asks again
// at once; after the last id it starts over from the first after the retry time.
// Banner, MREC and app-open requests are ignored until the adapter is initialised.
#include <string>

#include "engine/core/component.h"
#include "services/ads/ad_enums.h"

namespace services {

class AdNetworkAdmob : public engine::Behaviour {
 public:
  bool isInitialized = false;
  bool BannerShowing = false;     // the banner view is marked as showing
  bool ShowAppOpenOnLoad = false; // show an app-open advert as soon as one has loaded
  bool AppOpenShowing = false;
  bool InterstitialLoaded = false;
  bool RewardedLoaded = false;
  bool AppOpenLoaded = false;
  int BannerCursor = 0, MrecCursor = 0, InterstitialCursor = 0, RewardedCursor = 0, AppOpenCursor = 0;
  bool tagForUnderAgeOfConsent = false;
  std::string npa;  // the extra of the last ad request

  static void describe(engine::TypeBuilder<AdNetworkAdmob>& t);

  void Initialize();
  bool HasInterstitial(bool doRequest);
  bool HasRewarded(bool doRequest);
  void ShowInterstitial();
  void ShowRewardedAd();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void ShowMREC();
  void HideMREC();
  void DestroyMREC();
  void ShowAppOpen();
  void SetShowAppOpenOnLoad(bool value) { ShowAppOpenOnLoad = value; }

 private:
  void load(AdFormat format);
  bool& loadedFlag(AdFormat format);
  bool& loadingFlag(AdFormat format);
  int& cursorOf(AdFormat format);
  std::string unitOf(AdFormat format);
  void startRequest();  // records the request's extras
  bool initializing_ = false;
  bool interstitialLoading_ = false, rewardedLoading_ = false, appOpenLoading_ = false;
};

}  // namespace services
