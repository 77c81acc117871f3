/*
 * Keeps a loaded and a loading flag for interstitials and for rewarded adverts, which gate both
 * new requests and showing. Initialize has to finish first, because load and InitializeBannerAds
 * return at once until isInitialized is set. Each of the two formats then circles through load,
 * show and close, the close callback starting the next load. The banner's view lives in an AdSlot
 * held by AdServices, which also repeats its requests. Callbacks hold a Ref and check it, since
 * they can run after the adapter is gone.
 */
#include "services/ads/ad_network_applovin.h"

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "services/ads/ad_services.h"
#include "services/ads/facility_services.h"

namespace services {

DRESSUP_COMPONENT(AdNetworkAppLovin, "AdNetworkAppLovin")

void AdNetworkAppLovin::describe(engine::TypeBuilder<AdNetworkAppLovin>& t) {
  t.field("isInitialized", &AdNetworkAppLovin::isInitialized)
      .field("BannerCreated", &AdNetworkAppLovin::BannerCreated)
      .field("BannerLoaded", &AdNetworkAppLovin::BannerLoaded)
      .field("InterstitialLoaded", &AdNetworkAppLovin::InterstitialLoaded)
      .field("RewardedLoaded", &AdNetworkAppLovin::RewardedLoaded)
      .field("sdkKey", &AdNetworkAppLovin::sdkKey)
      .field("ageRestrictedUser", &AdNetworkAppLovin::ageRestrictedUser)
      .field("hasUserConsent", &AdNetworkAppLovin::hasUserConsent)
      .field("testDeviceAdvertisingId", &AdNetworkAppLovin::testDeviceAdvertisingId)
      .field("verboseLogging", &AdNetworkAppLovin::verboseLogging)
      .op("Initialize", &AdNetworkAppLovin::Initialize)
      .op("ShowInterstitial", &AdNetworkAppLovin::ShowInterstitial)
      .op("ShowRewardedAd", &AdNetworkAppLovin::ShowRewardedAd)
      .op("InitializeBannerAds", &AdNetworkAppLovin::InitializeBannerAds)
      .op("ShowBanner", &AdNetworkAppLovin::ShowBanner)
      .op("HideBanner", &AdNetworkAppLovin::HideBanner)
      .op("DestroyBanner", &AdNetworkAppLovin::DestroyBanner);
}

void AdNetworkAppLovin::Initialize() {
  AdServices& s = ads(runtime());
  AdHost* host = s.host();
  // Without a host nothing is marked, so a later call can still start; initializing_ blocks a
  // second call while the delayed answer is pending.
  if (isInitialized || initializing_ || !host) return;
  initializing_ = true;
  sdkKey = host->adUnits().maxSdkKey;
  ageRestrictedUser = host->isForFamily();
  hasUserConsent = host->personalizedAds();
  verboseLogging = AdConstants::IsDebugBuild(runtime());
  if (host->testAds()) testDeviceAdvertisingId = host->advertisingId();
  engine::log().info(std::string("AdNetworkAppLovin: initialising (age restricted ") + (ageRestrictedUser ? "true" : "false") +
                     ", has user consent " + (hasUserConsent ? "true" : "false") + ")");
  engine::Ref<AdNetworkAppLovin> self(this);
  s.answerLater(s.simulation().seconds.initialise, [self] {
    AdNetworkAppLovin* a = self.get();
    if (!a) return;
    a->initializing_ = false;
    // Has to be set before the two loads below, since load returns early without it.
    a->isInitialized = true;
    engine::log().info("AdNetworkAppLovin: initialised");
    if (AdHost* h = ads(a->runtime()).host()) h->networkInitialised(AdNetwork::Applovin);
    a->load(false);
    a->load(true);
  });
}

void AdNetworkAppLovin::load(bool rewarded) {
  bool& loading = rewarded ? rewardedLoading_ : interstitialLoading_;
  bool& loaded = rewarded ? RewardedLoaded : InterstitialLoaded;
  if (!isInitialized || loading || loaded) return;
  loading = true;
  engine::Ref<AdNetworkAppLovin> self(this);
  const AdFormat format = rewarded ? AdFormat::Rewarded : AdFormat::Interstitial;
  ads(runtime()).request(AdNetwork::Applovin, format, [self, rewarded, format](bool ok, const std::string& error) {
    AdNetworkAppLovin* a = self.get();
    if (!a) return;
    (rewarded ? a->rewardedLoading_ : a->interstitialLoading_) = false;
    (rewarded ? a->RewardedLoaded : a->InterstitialLoaded) = ok;
    if (ok) return;
    engine::log().info(std::string("AdNetworkAppLovin: ") + adFormatName(format) + " failed to load: " + error);
    AdServices& s = ads(a->runtime());
    // The loading flag is already clear during this wait, so HasInterstitial(true) or
    // HasRewarded(true) can ask sooner; if that request is running or has loaded when the timer
    // fires, load does nothing.
    s.answerLater(s.simulation().seconds.retry, [self, rewarded] {
      if (AdNetworkAppLovin* b = self.get()) b->load(rewarded);
    });
  });
}

// The answer comes in a later callback, so a call that starts a load still returns false.
bool AdNetworkAppLovin::HasInterstitial(bool doRequest) {
  if (!InterstitialLoaded && doRequest) load(false);
  return InterstitialLoaded;
}

bool AdNetworkAppLovin::HasRewarded(bool doRequest) {
  if (!RewardedLoaded && doRequest) load(true);
  return RewardedLoaded;
}

void AdNetworkAppLovin::ShowInterstitial() {
  AdServices& s = ads(runtime());
  AdHost* host = s.host();
  if (!InterstitialLoaded || !host) return;
  engine::Ref<AdNetworkAppLovin> self(this);
  engine::Runtime* rt = &runtime();
  // Closing an interstitial calls the host's invokeReward too, then loads the next one. The host
  // is reached through the runtime, so this works even when the adapter is gone.
  if (!s.showFullScreen(AdNetwork::Applovin, AdFormat::Interstitial, host->adUnits().maxInterstitial, nullptr, [self, rt] {
        if (AdHost* h = ads(*rt).host()) h->invokeReward();
        if (AdNetworkAppLovin* a = self.get()) a->load(false);
      }))
    return;
  // Cleared only once the advert is up, so a refused show keeps it for another try. The close
  // callback runs later, and its load needs this flag to be false.
  InterstitialLoaded = false;
}

void AdNetworkAppLovin::ShowRewardedAd() {
  AdServices& s = ads(runtime());
  AdHost* host = s.host();
  if (!RewardedLoaded || !host) return;
  engine::Ref<AdNetworkAppLovin> self(this);
  engine::Runtime* rt = &runtime();
  // Reward and close are separate here: closing early runs only the second callback, which loads
  // the next advert without paying.
  if (!s.showFullScreen(
          AdNetwork::Applovin, AdFormat::Rewarded, host->adUnits().maxRewarded,
          [rt] {
            if (AdHost* h = ads(*rt).host()) h->invokeReward();
          },
          [self] {
            if (AdNetworkAppLovin* a = self.get()) a->load(true);
          }))
    return;
  RewardedLoaded = false;
}

void AdNetworkAppLovin::InitializeBannerAds() {
  AdServices& s = ads(runtime());
  AdHost* host = s.host();
  if (!isInitialized || !host) return;
  BannerCreated = true;
  BannerLoaded = false;
  const float width = host->bannerWidth() == BannerWidth::Half ? kHalfBannerWidth : kFullBannerWidth;
  engine::Ref<AdNetworkAppLovin> self(this);
  engine::Runtime* rt = &runtime();
  // The new view starts invisible, so ShowBanner has to follow. The callbacks run again after each
  // refresh or retry, so BannerLoaded follows the latest answer.
  s.createSlot(
      s.banner(AdNetwork::Applovin), AdNetwork::Applovin, AdFormat::Banner,
      slotRect(host->maxBannerPosition(), width, kBannerHeight), host->adUnits().maxBanner,
      [self, rt] {
        if (AdNetworkAppLovin* a = self.get()) a->BannerLoaded = true;
        if (AdHost* h = ads(*rt).host()) h->maxBannerLoaded();
      },
      [self, rt] {
        if (AdNetworkAppLovin* a = self.get()) a->BannerLoaded = false;
        engine::log().info("AdNetworkAppLovin: Banner failed to load: No fill");
        if (AdHost* h = ads(*rt).host()) h->maxBannerFailed();
      });
}

// Without a view the call does nothing and is not remembered; before the advert has loaded, it
// takes effect once it has.
void AdNetworkAppLovin::ShowBanner() {
  AdSlot& slot = ads(runtime()).banner(AdNetwork::Applovin);
  if (slot.exists) slot.visible = true;
}

void AdNetworkAppLovin::HideBanner() {
  AdSlot& slot = ads(runtime()).banner(AdNetwork::Applovin);
  if (slot.exists) slot.visible = false;
}

void AdNetworkAppLovin::DestroyBanner() {
  AdServices& s = ads(runtime());
  // Destroying the view raises its generation, so an answer still on its way is dropped and cannot
  // set BannerLoaded again.
  s.destroySlot(s.banner(AdNetwork::Applovin));
  BannerCreated = false;
  BannerLoaded = false;
}

}  // namespace services
