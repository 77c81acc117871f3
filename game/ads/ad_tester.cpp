/*
 * Turns button presses into calls on the live ad manager and mirrors the manager's state as text.
 * The advert operations look the manager up afresh through AdsManager::Instance(), so without one
 * they do nothing; start() is where its absence gets logged. Requests and display are kept apart:
 * an operation never touches the labels, and update() reads the resulting state back on a later
 * frame. A completed rewarded advert follows the same path, from the callback into `rewards` and
 * from there into `rewardsText`.
 */
#include "game/ads/ad_tester.h"

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "game/ads/ads_manager.h"
#include "services/ads/ad_services.h"
#include "services/ads/test_ad_views.h"

namespace game {

DRESSUP_COMPONENT(AdTester, "AdTester")

namespace {
const char* yesNo(bool b) { return b ? "yes" : "no"; }
}  // namespace

void AdTester::describe(engine::TypeBuilder<AdTester>& t) {
  t.field("status", &AdTester::status)
      .field("rewardsText", &AdTester::rewardsText)
      .field("interstitialPlacement", &AdTester::interstitialPlacement)
      .field("rewardedPlacement", &AdTester::rewardedPlacement)
      .field("rewards", &AdTester::rewards)
      .op("ShowInterstitial", &AdTester::ShowInterstitial)
      .op("ShowRewarded", &AdTester::ShowRewarded)
      .op("ToggleBanner", &AdTester::ToggleBanner)
      .op("ToggleMREC", &AdTester::ToggleMREC)
      .op("ShowAppOpen", &AdTester::ShowAppOpen)
      .op("OpenScene", &AdTester::OpenScene);
}

void AdTester::start() {
  if (AdsManager* ads = AdsManager::Instance()) ads->Initialize_Consent();
  else engine::log().error("AdTester: the scene has no AdsManager");
}

// Both lines are rebuilt every frame, but setText is called only when the text differs from what
// the label holds. An unset label is skipped without affecting the other.
void AdTester::update() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  services::AdServices& s = services::ads(runtime());
  const auto banner = s.visibleBanner();
  std::string text = std::string("Consent: ") + services::consentStatusName(s.consent().consentStatus()) +
                     "   Personalised: " + yesNo(ads->PersonalizedAds) + "\n" +
                     "Interstitial ready: " + yesNo(ads->HasInterstitial()) + "   Rewarded ready: " + yesNo(ads->HasRewarded()) +
                     "\n" + "Banner: " + (banner ? services::networkDisplayName(*banner) : "none") +
                     "   MREC: " + (s.mrec().onScreen() ? "shown" : "none");
  if (engine::Text* t = status.get(); t && t->text() != text) t->setText(text);
  const std::string earned = "Rewards earned: " + std::to_string(rewards);
  if (engine::Text* t = rewardsText.get(); t && t->text() != earned) t->setText(earned);
}

void AdTester::ShowInterstitial() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial(interstitialPlacement);
}

void AdTester::ShowRewarded() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  // The advert may finish after this scene and its tester are gone, so the callback holds a Ref
  // and checks it instead of capturing `this`.
  engine::Ref<AdTester> self(this);
  ads->ShowRewarded(
      [self] {
        if (AdTester* t = self.get()) ++t->rewards;
      },
      rewardedPlacement);
}

void AdTester::ToggleBanner() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  // Goes by the wanted state, not by what is on screen: a press while the banner is still loading
  // withdraws the request.
  if (ads->BannerStatus) ads->HideBanner();
  else ads->ShowBanner();
}

void AdTester::ToggleMREC() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  if (ads->MrecStatus) ads->HideMREC();
  else ads->ShowMREC();
}

void AdTester::ShowAppOpen() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowAppOpen();
}

void AdTester::OpenScene(const std::string& scene) { runtime().scenes().load(scene); }

}  // namespace game
