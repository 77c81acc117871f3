// The banner with its hand-over between the two networks, the MREC, hiding and
// resuming both, and the app-open advert.
#include "engine/core/runtime.h"
#include "game/ads/ads_manager.h"

namespace game {

// The switch has no default, so compilers that check enum switches can point out a position added
// later. The return after it covers a value outside the listed ones.
AdsManager::BannerPosition AdsManager::MaxBannerPos() const {
  switch (BannerPos) {
    case AdPosition::Top: return BannerPosition::TopCenter;
    case AdPosition::Bottom: return BannerPosition::BottomCenter;
    case AdPosition::TopLeft: return BannerPosition::TopLeft;
    case AdPosition::TopRight: return BannerPosition::TopRight;
    case AdPosition::BottomLeft: return BannerPosition::BottomLeft;
    case AdPosition::BottomRight: return BannerPosition::BottomRight;
    case AdPosition::Center: return BannerPosition::Centered;
  }
  return BannerPosition::BottomCenter;
}

// Records the wish first, then picks a network. A loaded MAX banner is shown alone; otherwise its
// creation is started if MAX is initialised but has none yet, and AdMob is shown meanwhile.
void AdsManager::ShowBanner() {
  BannerStatus = true;
  services::AdNetworkAppLovin* max = Applovin.get();
  if (max && max->BannerCreated && max->BannerLoaded) {
    max->ShowBanner();
    return;
  }
  if (max && !max->BannerCreated && max->isInitialized) max->InitializeBannerAds();
  // AdMob covers while the MAX banner loads (or when MAX never starts).
  if (services::AdNetworkAdmob* admob = Admob.get()) admob->ShowBanner();
}

// Runs when the MAX banner has loaded. AdMob is hidden first so the two do not overlap, and
// BannerStatus is consulted because the player's screen may have withdrawn the banner while it
// loaded.
void AdsManager::HandOverToMax() {
  if (services::AdNetworkAdmob* admob = Admob.get()) admob->HideBanner();  // also marks it not showing
  if (services::AdNetworkAppLovin* max = Applovin.get()) {
    if (BannerStatus) max->ShowBanner();
    else max->HideBanner();
  }
}

// The reverse hand-over, for a failed MAX banner: AdMob takes over only if a banner is still
// wanted.
void AdsManager::HandBackToAdmob() {
  if (services::AdNetworkAppLovin* max = Applovin.get()) max->HideBanner();
  services::AdNetworkAdmob* admob = Admob.get();
  if (!admob) return;
  if (BannerStatus) admob->ShowBanner();
  else admob->HideBanner();
}

void AdsManager::maxBannerLoaded() {
  if (OnMaxBannerLoaded) OnMaxBannerLoaded();
}

void AdsManager::maxBannerFailed() {
  if (OnMaxBannerFailed) OnMaxBannerFailed();
}

void AdsManager::HideBanner() {
  BannerStatus = false;
  if (services::AdNetworkAppLovin* max = Applovin.get()) max->HideBanner();
  if (services::AdNetworkAdmob* admob = Admob.get()) admob->HideBanner();
}

void AdsManager::DestroyBanner() {
  BannerStatus = false;
  if (services::AdNetworkAppLovin* max = Applovin.get()) max->DestroyBanner();
  if (services::AdNetworkAdmob* admob = Admob.get()) admob->DestroyBanner();
}

void AdsManager::RepositionBanner(AdPosition pos, BannerWidth width) {
  // An unchanged request returns early, so a repeated call does not tear down and reload a banner
  // that is already right.
  if (pos == BannerPos && width == BannerSize) return;
  BannerPos = pos;
  BannerSize = width;
  // Both views are rebuilt at the new place by the next ShowBanner; the wish stays.
  if (services::AdNetworkAppLovin* max = Applovin.get()) max->DestroyBanner();
  if (services::AdNetworkAdmob* admob = Admob.get()) admob->DestroyBanner();
}

void AdsManager::ShowMREC() {
  MrecStatus = true;
  if (services::AdNetworkAdmob* admob = Admob.get()) admob->ShowMREC();
}

void AdsManager::HideMREC() {
  MrecStatus = false;
  if (services::AdNetworkAdmob* admob = Admob.get()) admob->HideMREC();
}

void AdsManager::DestroyMREC() {
  MrecStatus = false;
  if (services::AdNetworkAdmob* admob = Admob.get()) admob->DestroyMREC();
}

void AdsManager::RepositionMREC(AdPosition newPos) {
  if (newPos == MrecPos) return;
  MrecPos = newPos;
  // DestroyMREC() also clears MrecStatus, so unlike the banner's, the MREC's wish does not survive
  // a move: it takes a new ShowMREC() to bring it back.
  DestroyMREC();
}

void AdsManager::HideAllBanners() {
  // Both wishes must be saved before the hide calls, which set them to false. Pair each call with
  // ResumeAllBanners(): a second hide in between would save false for both, and nothing would
  // return.
  BannerWasActive = BannerStatus;
  MrecWasActive = MrecStatus;
  HideBanner();
  HideMREC();
}

void AdsManager::ResumeAllBanners() {
  if (BannerWasActive) ShowBanner();
  if (MrecWasActive) ShowMREC();
}

void AdsManager::ShowAppOpen() {
  if (services::AdNetworkAdmob* admob = Admob.get()) admob->ShowAppOpen();
}

void AdsManager::SetAppOpenAutoShow(bool value) {
  if (services::AdNetworkAdmob* admob = Admob.get()) admob->ShowAppOpenOnLoad = value;
}

// Counts from now rather than adding to the old value: at play clock 12 with a delay of 5 the
// timer becomes 17, however often this is called at that moment.
void AdsManager::ExtendAppOpenTime() { AppOpenTimer = playClock() + static_cast<float>(NextAppOpenDelay); }

}  // namespace game
