/*
 * Passes advert and consent requests on to the live managers and falls back when there is none.
 * The manager is looked up again on each call, so nothing here holds a pointer to it between
 * calls. Requests made through adsManager() log when no manager exists, while the two page openers
 * take the address from the settings instead.
 */
#include "game/flow/ad_requests.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/device/device_services.h"
#include "engine/log/log.h"
#include "game/ads/ads_manager.h"
#include "game/ads/consent_manager.h"
#include "game/flow/links.h"

namespace game {
namespace {

// The live ad manager, or nullptr after logging that `request` goes nowhere.
AdsManager* adsManager(std::string_view request) {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) engine::log().info("advert: " + std::string(request) + " requested, no ad manager in this run: nothing done");
  return ads;
}

}  // namespace

bool requestInterstitial(engine::Runtime& /*rt*/, std::string_view placement) {
  AdsManager* ads = adsManager("interstitial \"" + std::string(placement) + "\"");
  if (!ads) return false;
  // Read before the show call, because showing may change the answer; the result therefore tells
  // what was ready at the request, not what was shown.
  const bool ready = ads->HasInterstitial();
  ads->ShowInterstitial(std::string(placement));
  return ready;
}

bool isInterstitialReady(engine::Runtime& /*rt*/) {
  // A plain query, so it skips adsManager() and its log line; no manager simply means not ready.
  const AdsManager* ads = AdsManager::Instance();
  return ads && ads->HasInterstitial();
}

void requestBanner(engine::Runtime& /*rt*/) {
  if (AdsManager* ads = adsManager("banner")) ads->ShowBanner();
}

void hideBanner(engine::Runtime& /*rt*/) {
  if (AdsManager* ads = adsManager("banner hiding")) ads->HideBanner();
}

bool requestAppOpen(engine::Runtime& /*rt*/) {
  AdsManager* ads = adsManager("app-open");
  if (!ads) return false;
  ads->ShowAppOpen();
  return true;
}

void startConsentGathering(engine::Runtime& /*rt*/) {
  if (AdsManager* ads = adsManager("consent gathering")) ads->Initialize_Consent();
}

bool privacyOptionsAvailable(engine::Runtime& /*rt*/) {
  const ConsentManager* consent = ConsentManager::Instance();
  return consent && consent->PrivacyOptionsRequired();
}

bool openPrivacyOptions(engine::Runtime& rt) {
  ConsentManager* consent = ConsentManager::Instance();
  if (!consent) {
    engine::log().info("advert: privacy options requested, no ad manager in this run: nothing done");
    return false;
  }
  // Checked after the null test so that the log can tell a missing manager from a consent state
  // that offers no options form.
  if (!privacyOptionsAvailable(rt)) {
    engine::log().info("advert: privacy options requested, but there is no consent answer to change");
    return false;
  }
  consent->ShowPrivacyOptionsForm(nullptr);
  return true;
}

void openPrivacyPolicy(engine::Runtime& rt) {
  // The settings link is used only when there is no manager, so one call never opens both.
  if (AdsManager* ads = AdsManager::Instance()) ads->VisitWebsite();
  else openSettingsLink(rt, kPrivacyPolicyLink);
}

void openDeveloperPage(engine::Runtime& rt) {
  if (AdsManager* ads = AdsManager::Instance()) rt.device().openUrl(ads->MoreGames);
  else openSettingsLink(rt, kDeveloperPageLink);
}

}  // namespace game
