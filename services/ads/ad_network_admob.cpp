/*
 * Stands for the AdMob network behind the ad manager. Nothing is requested until Initialize has
 * been answered. Interstitial, rewarded and app-open adverts are loaded ahead, marked by a loaded
 * flag, shown once and loaded again on closing, while the banner and MREC live in slots held by
 * AdServices that are created on first show and then switched visible or hidden. Each format walks
 * its own list of unit ids with a cursor that moves on after a failure. Answers come through
 * callbacks, which look the component and the host up again before using them.
 */
#include "services/ads/ad_network_admob.h"

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "services/ads/ad_services.h"

namespace services {

DRESSUP_COMPONENT(AdNetworkAdmob, "AdNetworkAdmob")

namespace {
// Gives null for formats without an id list, such as NativeAd. The pointer leads into the host's
// own AdUnitIds, so callers use it at once and do not keep it.
const std::vector<std::string>* idsOf(AdHost& host, AdFormat format) {
  const AdUnitIds& u = host.adUnits();
  switch (format) {
    case AdFormat::Banner: return &u.banner;
    case AdFormat::MREC: return &u.mrec;
    case AdFormat::Interstitial: return &u.interstitial;
    case AdFormat::Rewarded: return &u.rewarded;
    case AdFormat::AppOpen: return &u.appOpen;
    default: return nullptr;
  }
}
}  // namespace

void AdNetworkAdmob::describe(engine::TypeBuilder<AdNetworkAdmob>& t) {
  t.field("isInitialized", &AdNetworkAdmob::isInitialized)
      .field("BannerShowing", &AdNetworkAdmob::BannerShowing)
      .field("ShowAppOpenOnLoad", &AdNetworkAdmob::ShowAppOpenOnLoad)
      .field("AppOpenShowing", &AdNetworkAdmob::AppOpenShowing)
      .field("InterstitialLoaded", &AdNetworkAdmob::InterstitialLoaded)
      .field("RewardedLoaded", &AdNetworkAdmob::RewardedLoaded)
      .field("AppOpenLoaded", &AdNetworkAdmob::AppOpenLoaded)
      .field("BannerCursor", &AdNetworkAdmob::BannerCursor)
      .field("MrecCursor", &AdNetworkAdmob::MrecCursor)
      .field("InterstitialCursor", &AdNetworkAdmob::InterstitialCursor)
      .field("RewardedCursor", &AdNetworkAdmob::RewardedCursor)
      .field("AppOpenCursor", &AdNetworkAdmob::AppOpenCursor)
      .field("tagForUnderAgeOfConsent", &AdNetworkAdmob::tagForUnderAgeOfConsent)
      .field("npa", &AdNetworkAdmob::npa)
      .op("Initialize", &AdNetworkAdmob::Initialize)
      .op("ShowInterstitial", &AdNetworkAdmob::ShowInterstitial)
      .op("ShowRewardedAd", &AdNetworkAdmob::ShowRewardedAd)
      .op("ShowBanner", &AdNetworkAdmob::ShowBanner)
      .op("HideBanner", &AdNetworkAdmob::HideBanner)
      .op("DestroyBanner", &AdNetworkAdmob::DestroyBanner)
      .op("ShowMREC", &AdNetworkAdmob::ShowMREC)
      .op("HideMREC", &AdNetworkAdmob::HideMREC)
      .op("DestroyMREC", &AdNetworkAdmob::DestroyMREC)
      .op("ShowAppOpen", &AdNetworkAdmob::ShowAppOpen)
      .op("SetShowAppOpenOnLoad", &AdNetworkAdmob::SetShowAppOpenOnLoad);
}

void AdNetworkAdmob::Initialize() {
  AdServices& s = ads(runtime());
  AdHost* host = s.host();
  // isInitialized turns true only when the answer arrives; initializing_ covers the wait, so a
  // second call in between does not queue another start-up.
  if (isInitialized || initializing_ || !host) return;
  initializing_ = true;
  tagForUnderAgeOfConsent = host->isForFamily();
  engine::log().info("AdNetworkAdmob: initialising (app id '" + host->adUnits().appId + "', under age of consent " +
                     (tagForUnderAgeOfConsent ? "true" : "false") + ")");
  engine::Ref<AdNetworkAdmob> self(this);
  s.answerLater(s.simulation().seconds.initialise, [self] {
    AdNetworkAdmob* a = self.get();
    if (!a) return;
    a->initializing_ = false;
    // Must be set before the three loads below, because load returns at once while it is false.
    a->isInitialized = true;
    engine::log().info("AdNetworkAdmob: initialised");
    if (AdHost* h = ads(a->runtime()).host()) h->networkInitialised(AdNetwork::Admob);
    a->load(AdFormat::Interstitial);
    a->load(AdFormat::Rewarded);
    a->load(AdFormat::AppOpen);
  });
}

// Meant for the three full-screen formats only: Banner or MREC would land on the interstitial's
// flag.
bool& AdNetworkAdmob::loadedFlag(AdFormat f) {
  return f == AdFormat::Rewarded ? RewardedLoaded : f == AdFormat::AppOpen ? AppOpenLoaded : InterstitialLoaded;
}
bool& AdNetworkAdmob::loadingFlag(AdFormat f) {
  return f == AdFormat::Rewarded ? rewardedLoading_ : f == AdFormat::AppOpen ? appOpenLoading_ : interstitialLoading_;
}
int& AdNetworkAdmob::cursorOf(AdFormat f) {
  switch (f) {
    case AdFormat::Banner: return BannerCursor;
    case AdFormat::MREC: return MrecCursor;
    case AdFormat::Rewarded: return RewardedCursor;
    case AdFormat::AppOpen: return AppOpenCursor;
    default: return InterstitialCursor;
  }
}

std::string AdNetworkAdmob::unitOf(AdFormat format) {
  AdHost* host = ads(runtime()).host();
  const std::vector<std::string>* ids = host ? idsOf(*host, format) : nullptr;
  if (!ids || ids->empty()) return {};
  int& cursor = cursorOf(format);
  // The cursor may no longer fit the list, for example 2 when the host now has two ids. It is then
  // put back to 0, and through the reference the stored cursor changes too.
  if (cursor < 0 || cursor >= static_cast<int>(ids->size())) cursor = 0;
  return (*ids)[static_cast<std::size_t>(cursor)];
}

// Worked out anew before a request, so a changed consent choice counts from the next one. Without
// a host the request is marked non-personalised.
void AdNetworkAdmob::startRequest() {
  AdHost* host = ads(runtime()).host();
  npa = host && host->personalizedAds() ? "0" : "1";
}

// Allows one request per format at a time, and none while a loaded advert is still waiting to be
// shown.
void AdNetworkAdmob::load(AdFormat format) {
  bool& loading = loadingFlag(format);
  if (!isInitialized || loading || loadedFlag(format)) return;
  const std::string unit = unitOf(format);
  if (unit.empty()) {
    engine::log().warning(std::string("AdNetworkAdmob: no ad-unit ids for ") + adFormatName(format));
    return;
  }
  loading = true;
  startRequest();
  engine::log().info(std::string("AdNetworkAdmob: request ") + adFormatName(format) + " unit '" + unit + "' npa=" + npa);
  engine::Ref<AdNetworkAdmob> self(this);
  ads(runtime()).request(AdNetwork::Admob, format, [self, format](bool ok, const std::string& error) {
    AdNetworkAdmob* a = self.get();
    if (!a) return;
    // Cleared before anything else, because the load calls further down would be refused while the
    // flag is still set.
    a->loadingFlag(format) = false;
    a->loadedFlag(format) = ok;
    if (ok) {
      if (format == AdFormat::AppOpen && a->ShowAppOpenOnLoad) a->ShowAppOpen();
      return;
    }
    engine::log().info(std::string("AdNetworkAdmob: ") + adFormatName(format) + " failed to load: " + error);
    AdHost* h = ads(a->runtime()).host();
    const std::size_t count = h ? idsOf(*h, format)->size() : 1;
    int& cursor = a->cursorOf(format);
    // With three ids, failures move the cursor 0, 1, 2 and back to 0. A cursor other than 0 tries
    // the next id at once; 0 means the end of the list was reached, so the next round waits for
    // the retry time. A single id gives (0 + 1) % 1 = 0 and waits after every failure.
    cursor = count == 0 ? 0 : (cursor + 1) % static_cast<int>(count);
    if (cursor != 0) {
      a->load(format);  // the next id of the list
      return;
    }
    AdServices& s = ads(a->runtime());
    s.answerLater(s.simulation().seconds.retry, [self, format] {
      if (AdNetworkAdmob* b = self.get()) b->load(format);
    });
  });
}

// The result is the flag as it stands after the call, so a request that is still out reads as
// false and the caller has to ask again later.
bool AdNetworkAdmob::HasInterstitial(bool doRequest) {
  if (!InterstitialLoaded && doRequest) load(AdFormat::Interstitial);
  return InterstitialLoaded;
}

bool AdNetworkAdmob::HasRewarded(bool doRequest) {
  if (!RewardedLoaded && doRequest) load(AdFormat::Rewarded);
  return RewardedLoaded;
}

void AdNetworkAdmob::ShowInterstitial() {
  if (!InterstitialLoaded) return;
  engine::Ref<AdNetworkAdmob> self(this);
  // Kept apart from the component, so the closing callback can still reach the host when the
  // component is gone by then.
  engine::Runtime* rt = &runtime();
  if (!ads(*rt).showFullScreen(AdNetwork::Admob, AdFormat::Interstitial, unitOf(AdFormat::Interstitial), nullptr, [self, rt] {
        if (AdHost* h = ads(*rt).host()) h->invokeReward();
        if (AdNetworkAdmob* a = self.get()) a->load(AdFormat::Interstitial);
      }))
    return;
  // Lowered only once the advert was accepted for showing; after a refusal it stays ready for
  // another try. The reload on closing also needs this flag down, or load would return at once.
  InterstitialLoaded = false;
}

// Paying and reloading are separate callbacks. The first pays through the host and does not need
// this component to exist; the second only fetches the next advert.
void AdNetworkAdmob::ShowRewardedAd() {
  if (!RewardedLoaded) return;
  engine::Ref<AdNetworkAdmob> self(this);
  engine::Runtime* rt = &runtime();
  if (!ads(*rt).showFullScreen(
          AdNetwork::Admob, AdFormat::Rewarded, unitOf(AdFormat::Rewarded),
          [rt] {
            if (AdHost* h = ads(*rt).host()) h->invokeReward();
          },
          [self] {
            if (AdNetworkAdmob* a = self.get()) a->load(AdFormat::Rewarded);
          }))
    return;
  RewardedLoaded = false;
}

void AdNetworkAdmob::ShowBanner() {
  AdServices& s = ads(runtime());
  AdHost* host = s.host();
  if (!isInitialized || !host) return;
  AdSlot& slot = s.banner(AdNetwork::Admob);
  // Position and width are read only when the slot is created; with an existing slot this method
  // just makes it visible again.
  if (!slot.exists) {
    const float width = host->bannerWidth() == BannerWidth::Half ? kHalfBannerWidth : kFullBannerWidth;
    startRequest();
    engine::Ref<AdNetworkAdmob> self(this);
    s.createSlot(slot, AdNetwork::Admob, AdFormat::Banner, slotRect(host->bannerPosition(), width, kBannerHeight),
                 unitOf(AdFormat::Banner), nullptr, [self] {
                   // The next refresh or retry asks with the next id of the list.
                   AdNetworkAdmob* a = self.get();
                   if (!a) return;
                   AdHost* h = ads(a->runtime()).host();
                   const int count = h ? static_cast<int>(h->adUnits().banner.size()) : 0;
                   a->BannerCursor = count == 0 ? 0 : (a->BannerCursor + 1) % count;
                   // The slot carries its own unit, so moving the cursor alone would not change
                   // the id it asks with.
                   ads(a->runtime()).banner(AdNetwork::Admob).unit = a->unitOf(AdFormat::Banner);
                 });
  }
  slot.visible = true;
  BannerShowing = true;
}

// Hiding keeps the slot and its cursor, so the next ShowBanner needs no new slot.
void AdNetworkAdmob::HideBanner() {
  AdSlot& slot = ads(runtime()).banner(AdNetwork::Admob);
  if (slot.exists) slot.visible = false;
  BannerShowing = false;
}

void AdNetworkAdmob::DestroyBanner() {
  AdServices& s = ads(runtime());
  s.destroySlot(s.banner(AdNetwork::Admob));
  // The next banner starts again from the first id of the list.
  BannerCursor = 0;
  BannerShowing = false;
}

void AdNetworkAdmob::ShowMREC() {
  AdServices& s = ads(runtime());
  AdHost* host = s.host();
  if (!isInitialized || !host) return;
  AdSlot& slot = s.mrec();
  // Only an existing MREC is made visible here. A new one is left to its loaded callback, since
  // the game may have stopped wanting it while the request was out.
  if (slot.exists) {
    slot.visible = true;
    return;
  }
  startRequest();
  engine::Runtime* rt = &runtime();
  engine::Ref<AdNetworkAdmob> self(this);
  s.createSlot(
      slot, AdNetwork::Admob, AdFormat::MREC, slotRect(host->mrecPosition(), kMrecWidth, kMrecHeight), unitOf(AdFormat::MREC),
      [rt] {
        // A freshly loaded MREC stays up only while the game still wants it.
        AdHost* h = ads(*rt).host();
        ads(*rt).mrec().visible = h && h->mrecWanted();
      },
      [self] {
        AdNetworkAdmob* a = self.get();
        if (!a) return;
        AdHost* h = ads(a->runtime()).host();
        const int count = h ? static_cast<int>(h->adUnits().mrec.size()) : 0;
        a->MrecCursor = count == 0 ? 0 : (a->MrecCursor + 1) % count;
        ads(a->runtime()).mrec().unit = a->unitOf(AdFormat::MREC);
      });
}

void AdNetworkAdmob::HideMREC() {
  AdSlot& slot = ads(runtime()).mrec();
  if (slot.exists) slot.visible = false;
}

void AdNetworkAdmob::DestroyMREC() {
  AdServices& s = ads(runtime());
  s.destroySlot(s.mrec());
  MrecCursor = 0;
}

void AdNetworkAdmob::ShowAppOpen() {
  AdServices& s = ads(runtime());
  AdHost* host = s.host();
  if (!isInitialized || AppOpenShowing || !host) return;
  if (!AppOpenLoaded) {
    // This call shows nothing; the advert appears by itself on arrival only if ShowAppOpenOnLoad
    // is set, otherwise ShowAppOpen must be called again.
    load(AdFormat::AppOpen);  // nothing while one is already loading
    return;
  }
  // Has to come before the flags and hideAllBanners: with another advert on screen, the banners
  // would be hidden and AppOpenShowing set with no app-open advert whose closing undoes both.
  if (s.screen().up) return;
  AppOpenLoaded = false;
  AppOpenShowing = true;
  host->hideAllBanners();
  engine::Ref<AdNetworkAdmob> self(this);
  engine::Runtime* rt = &runtime();
  s.showFullScreen(AdNetwork::Admob, AdFormat::AppOpen, unitOf(AdFormat::AppOpen), nullptr, [self, rt] {
    AdNetworkAdmob* a = self.get();
    if (a) a->AppOpenShowing = false;
    // The banners were hidden through the host, so they are brought back even if this component is
    // gone; only the flag and the reload depend on it.
    if (AdHost* h = ads(*rt).host()) h->resumeAllBanners();
    if (a) a->load(AdFormat::AppOpen);
  });
}

}  // namespace services
