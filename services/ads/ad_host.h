#pragma once
// What the ad-mediation facility reads from and calls on the game's ad manager. The
// ad manager registers itself with the facility (AdServices::setHost) and the
// facility reaches it only through this interface, so services never include the game.
#include <string>
#include <vector>

#include "services/ads/ad_enums.h"

namespace services {

struct AdUnitIds {
  std::string appId;
  std::vector<std::string> banner, mrec, interstitial, rewarded, appOpen;  // AdMob, walked in order
  std::string maxSdkKey, maxBanner, maxInterstitial, maxRewarded;
};

class AdHost {
 public:
  virtual ~AdHost() = default;
  // Read by the facility.
  virtual bool personalizedAds() const = 0;
  virtual bool isForFamily() const = 0;
  virtual bool testAds() const = 0;
  virtual const AdUnitIds& adUnits() const = 0;
  virtual AdPosition bannerPosition() const = 0;
  virtual BannerWidth bannerWidth() const = 0;
  virtual AdPosition mrecPosition() const = 0;
  virtual BannerPosition maxBannerPosition() const = 0;
  virtual bool bannerWanted() const = 0;
  virtual bool mrecWanted() const = 0;
  virtual AdFormat interstitialType() const = 0;
  virtual std::string advertisingId() const = 0;
  // Called by the facility, always on the main thread.
  virtual void invokeReward() = 0;
  virtual void maxBannerLoaded() = 0;
  virtual void maxBannerFailed() = 0;
  virtual void hideAllBanners() = 0;
  virtual void resumeAllBanners() = 0;
  virtual void networkInitialised(AdNetwork network) = 0;
};

}  // namespace services
