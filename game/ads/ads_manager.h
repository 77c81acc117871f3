#pragma once
// AdsManager: the game's one entry point to advertising. One instance lives at a
// time (Instance()); it keeps its object across scene loads, and a second one
// destroys itself at once. It starts the two ad networks once consent is settled,
// paces interstitials on the play clock (scaled seconds since start), holds the one
// pending reward callback, records the wanted visibility of the banner and the MREC
// and decides which network shows the banner, and offers the links menus read.
//
// It reaches the networks through the facility's adapters (`Admob`, `Applovin`)
// and is reached back by them through services::AdHost; every facility callback
// arrives on the main thread through the ThreadDispatcher at the end of a frame.
//
// Ad-unit ids, the application id, the SDK key and the links are read from the
// settings file when the object is created (ads.admob.*, ads.max.*, links.*,
// shareText); IsForFamily and TestAds are scene settings.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "services/ads/ad_enums.h"
#include "services/ads/ad_host.h"
#include "services/ads/ad_network_admob.h"
#include "services/ads/ad_network_applovin.h"
#include "services/ads/fetch_ads_remote_settings.h"

namespace game {

class AdsManager : public engine::Behaviour, public services::AdHost {
 public:
  using AdFormat = services::AdFormat;
  using AdPosition = services::AdPosition;
  using BannerPosition = services::BannerPosition;
  using BannerWidth = services::BannerWidth;
  using OnAdnetworkInit = std::function<void()>;

  static constexpr const char* Version = "2.3.0";
  static constexpr const char* kNoInternetToast = "Sorry, No Internet Connection!";
  // Raised when AdMob, respectively MAX, has finished initialising; the game attaches no handler.
  static inline thread_local OnAdnetworkInit OnAdmobInitSuccess;
  static inline thread_local OnAdnetworkInit OnApplovinInitSuccess;

  // ---- settings
  bool IsForFamily = false;
  bool TestAds = false;
  engine::Ref<services::AdNetworkAdmob> Admob;
  engine::Ref<services::AdNetworkAppLovin> Applovin;
  engine::Ref<services::FetchAdsRemoteSettings> RemoteSettings;
  std::string AppID;
  std::vector<std::string> BannerIDs, MrecIDs, InterstitialIDs, RewardedIDs, AppOpenIDs;
  std::string MaxSDKKey, MaxBanner, MaxInterstitial, MaxRewarded;
  std::string PrivacyPolicy, MoreGames, textToShare;
  std::string StoreAppDetails;  // the store's app-details address RateUsLink builds on

  // ---- state
  bool PersonalizedAds = false;
  BannerWidth BannerSize = BannerWidth::Full;
  AdPosition BannerPos = AdPosition::Bottom;
  AdPosition MrecPos = AdPosition::BottomLeft;
  bool BannerStatus = false;
  bool MrecStatus = false;
  bool BannerWasActive = false;
  bool MrecWasActive = false;
  std::function<void()> OnMaxBannerLoaded, OnMaxBannerFailed;
  std::function<void()> OnRewardComplete;
  float InterstitialTimer = 0;
  float AppOpenTimer = 0;
  int NextAppOpenDelay = 5;
  float RamSize = -1;

  static void describe(engine::TypeBuilder<AdsManager>& t);
  static AdsManager* Instance();

  // ---- banners and MREC
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void RepositionBanner(AdPosition pos, BannerWidth width);
  void ShowMREC();
  void HideMREC();
  void DestroyMREC();
  void RepositionMREC(AdPosition newPos);
  void HideAllBanners();
  void ResumeAllBanners();
  BannerPosition MaxBannerPos() const;

  // ---- interstitials and rewarded adverts
  void ShowInterstitial(const std::string& placementName);
  void ShowInterstitial(std::function<void()> onReward, const std::string& placementName);
  void ShowInterstitial_Static(const std::string& placementName);
  void ShowInterstitial_Static(std::function<void()> onReward, const std::string& placementName);
  void ShowRewarded(std::function<void()> UserReward, const std::string& placementName);
  void InvokeReward();
  bool HasInterstitial() const;
  bool ReadyForNextInterstitial() const;
  bool HasRewarded() const;
  bool HasAnyRewarded() const;
  AdFormat InterstitialType() const;
  void ExtendInterstitialTime();
  void ResetInterstitialTime();

  // ---- app-open
  void ShowAppOpen();
  void SetAppOpenAutoShow(bool value);
  void ExtendAppOpenTime();

  // ---- links, texts, device
  void VisitWebsite();
  std::string RateUsLink() const;
  float Ram();
  // The memory class of the device report: ceiling(Ram()) clamped to 0..8, e.g. "4GB".
  std::string MemoryClass();
  static std::string GetAdvertisingID(engine::Runtime& rt);

  // ---- consent and start-up
  void Initialize_Consent();
  engine::Routine Retry_Consent();
  engine::Routine Initialize_AdNetworks();
  bool networkStartupRunning() const;

  // ---- lifecycle
  void awake() override;
  void onEnable() override;
  void start() override;
  void onDestroy() override;

  // ---- services::AdHost
  bool personalizedAds() const override { return PersonalizedAds; }
  bool isForFamily() const override { return IsForFamily; }
  bool testAds() const override { return TestAds; }
  const services::AdUnitIds& adUnits() const override;
  AdPosition bannerPosition() const override { return BannerPos; }
  BannerWidth bannerWidth() const override { return BannerSize; }
  AdPosition mrecPosition() const override { return MrecPos; }
  BannerPosition maxBannerPosition() const override { return MaxBannerPos(); }
  bool bannerWanted() const override { return BannerStatus; }
  bool mrecWanted() const override { return MrecStatus; }
  AdFormat interstitialType() const override { return InterstitialType(); }
  std::string advertisingId() const override { return GetAdvertisingID(runtime()); }
  void invokeReward() override { InvokeReward(); }
  void maxBannerLoaded() override;
  void maxBannerFailed() override;
  void hideAllBanners() override { HideAllBanners(); }
  void resumeAllBanners() override { ResumeAllBanners(); }
  void networkInitialised(services::AdNetwork network) override;

 private:
  void ShowInterstitial();  // the common step of every interstitial request
  void HandOverToMax();     // installed as OnMaxBannerLoaded
  void HandBackToAdmob();   // installed as OnMaxBannerFailed
  void readSettings();
  void sendDeviceReport();
  engine::Routine DebugGesture();
  float playClock() const;
  bool interstitialLoadedAnywhere() const;
  void bindShowInterstitial(const std::string& placement) { ShowInterstitial(placement); }
  void bindShowInterstitialStatic(const std::string& placement) { ShowInterstitial_Static(placement); }
  void bindRepositionMREC(const std::string& position);
  void bindRepositionBanner(const std::string& positionAndWidth);

  bool duplicate_ = false;
  engine::RoutineId startupRoutine_ = 0;
  mutable services::AdUnitIds units_;
};

}  // namespace game
