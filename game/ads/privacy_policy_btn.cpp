/*
 * Passes a button press on to the live ad manager's VisitWebsite, and does no more than log a
 * warning when there is none.
 */
#include "game/ads/privacy_policy_btn.h"

#include "game/ads/ads_manager.h"
#include "game/ads/live_ads.h"

namespace game {

DRESSUP_COMPONENT(PrivacyPolicyBtn, "PrivacyPolicyBtn")

void PrivacyPolicyBtn::describe(engine::TypeBuilder<PrivacyPolicyBtn>& t) {
  t.op("VisitWebsite", &PrivacyPolicyBtn::VisitWebsite);
}

void PrivacyPolicyBtn::VisitWebsite() {
  if (AdsManager* ads = liveAdsFor("PrivacyPolicyBtn")) ads->VisitWebsite();
}

}  // namespace game
