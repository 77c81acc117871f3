#include "game/ads/rewarded_ad_adapter.h"

#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "game/ads/ads_manager.h"

namespace game {

DRESSUP_COMPONENT(RewardedAdAdapter, "RewardedAdAdapter")

void RewardedAdAdapter::describe(engine::TypeBuilder<RewardedAdAdapter>& t) {
  t.field("PlacementName", &RewardedAdAdapter::PlacementName)
      .field("OnRewardComplete", &RewardedAdAdapter::OnRewardComplete)
      .op("CallRewardedAd", &RewardedAdAdapter::CallRewardedAd);
}

bool requestRewardedAdvert(std::function<void()> onRewarded, const std::string& placement) {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) {
    engine::log().error("rewarded advert '" + placement + "': no ad manager is live; no reward");
    return false;
  }
  ads->ShowRewarded(std::move(onRewarded), placement);
  return true;
}

void RewardedAdAdapter::CallRewardedAd() {
  // The button may be gone by the time the reward arrives (its scene was left): the
  // reward then has nothing left to act on.
  engine::Ref<RewardedAdAdapter> self(this);
  requestRewardedAdvert(
      [self] {
        RewardedAdAdapter* button = self.get();
        if (!button) return;
        // Copied: an action may destroy the button or rewrite its list.
        const std::vector<engine::Binding> actions = button->OnRewardComplete;
        for (const engine::Binding& action : actions) action.invoke();
      },
      PlacementName);
}

}  // namespace game
