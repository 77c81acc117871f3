/*
 * Holds an item's control switched off until a rewarded advert, or the count stored by earlier
 * ones, removes the lock. Enabling runs restoreLock, which reads that count and either locks the
 * item or goes straight to giveReward. CallRewardedVideo asks the ad manager for an advert whose
 * callback comes back through VideoWatches to the same giveReward. That method is the one way out:
 * it updates the store by type, switches the control on and destroys the lock's object.
 */
#include "game/ads/destroyable_rewarded_ad_caller.h"

#include <exception>
#include <stdexcept>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/ads/ads_manager.h"
#include "game/capture/general_script.h"
#include "services/ads/facility_services.h"

namespace game {

DRESSUP_COMPONENT(DestroyableRewardedAdCaller_CB, "DestroyableRewardedAdCaller_CB")

namespace {
// Used in both directions, for writing the type out and for reading it from scene data, so
// changing a spelling here breaks scenes that use the old one.
constexpr std::pair<RewardedVideoType, const char*> kTypeNames[] = {{RewardedVideoType::TempUnlock, "TempUnlock"},
                                                                     {RewardedVideoType::PremanentUnlock, "PremanentUnlock"},
                                                                     {RewardedVideoType::VideoCountUnlock, "VideoCountUnlock"}};
}  // namespace

const char* rewardedVideoTypeName(RewardedVideoType type) {
  for (const auto& [t, name] : kTypeNames)
    if (t == type) return name;
  return "TempUnlock";
}

void DestroyableRewardedAdCaller_CB::describe(engine::TypeBuilder<DestroyableRewardedAdCaller_CB>& t) {
  t.field("rewardedVideoType", &DestroyableRewardedAdCaller_CB::rewardedVideoType)
      .field("unLockOnVideoCount", &DestroyableRewardedAdCaller_CB::unLockOnVideoCount)
      .field("textToShowCount", &DestroyableRewardedAdCaller_CB::textToShowCount)
      .op("CallRewardedVideo", &DestroyableRewardedAdCaller_CB::CallRewardedVideo)
      .op("VideoWatches", &DestroyableRewardedAdCaller_CB::VideoWatches)
      .op("RewardedVideoFailed", &DestroyableRewardedAdCaller_CB::RewardedVideoFailed);
}

void DestroyableRewardedAdCaller_CB::guarded(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    sendExceptionEmail(e.what(), kFailureContext);
  }
}

int DestroyableRewardedAdCaller_CB::stored() const { return runtime().prefs().getInt(object().name()); }

// The item's control: a 2D box collider on the item, else its button. Without
// either nothing is switched; the lock still shows and still goes when rewarded.
void DestroyableRewardedAdCaller_CB::setControlEnabled(bool enabled) {
  engine::SceneObject* item = object().parent();
  if (!item) return;
  if (auto* collider = item->get<engine::Collider2D>()) collider->setEnabled(enabled);
  else if (auto* button = item->get<engine::Button>()) button->setEnabled(enabled);
}

void DestroyableRewardedAdCaller_CB::showCount(int count) {
  engine::Text* text = textToShowCount.get();
  // The exception is caught by guarded, so a missing text ends the step that asked for the count
  // rather than the game.
  if (!text) throw std::runtime_error("DestroyableRewardedAdCaller_CB on " + object().path() + ": textToShowCount is not set");
  text->setText(std::to_string(count) + "/" + std::to_string(unLockOnVideoCount));
}

void DestroyableRewardedAdCaller_CB::onEnable() {
  guarded([this] { restoreLock(); });
}

void DestroyableRewardedAdCaller_CB::restoreLock() {
  const int count = stored();
  if (count == 0) {
    // Done before showCount, which throws when the text is not set; the item is then locked all
    // the same.
    setControlEnabled(false);
    showCount(count);
    return;
  }
  // A stored value other than 0 is enough for these types; the required count is not looked at.
  if (rewardedVideoType != RewardedVideoType::VideoCountUnlock) {
    giveReward();
    return;
  }
  showCount(count);
  // With unLockOnVideoCount 3, a stored 2 shows "2/3" and locks the item; one more advert stores
  // 3, and the next visit shows "3/3" and opens it without an advert.
  if (count >= unLockOnVideoCount) giveReward();
  else setControlEnabled(false);
}

void DestroyableRewardedAdCaller_CB::CallRewardedVideo() {
  guarded([this] {
    if (!runtime().device().networkReachable()) {
      services::MobileToast::Show(runtime(), kNoNetworkToast, true);
      return;
    }
    AdsManager* ads = AdsManager::Instance();
    if (!ads) throw std::runtime_error("no ad manager is live");
    // The lock may be destroyed while the advert plays, for instance when its scene is left; the
    // callback then finds null and gives nothing.
    engine::Ref<DestroyableRewardedAdCaller_CB> self(this);
    ads->ShowRewarded(
        [self] {
          if (DestroyableRewardedAdCaller_CB* lock = self.get()) lock->VideoWatches();
        },
        kPlacement);
  });
}

void DestroyableRewardedAdCaller_CB::VideoWatches() {
  // Needs a guard of its own because the advert's callback can run after the one in
  // CallRewardedVideo has returned.
  guarded([this] { giveReward(); });
}

void DestroyableRewardedAdCaller_CB::giveReward() {
  engine::log().info("Rewarded Ad Showed Give Reward");
  engine::PreferenceStore& prefs = runtime().prefs();
  switch (rewardedVideoType) {
    case RewardedVideoType::TempUnlock: break;
    case RewardedVideoType::PremanentUnlock: prefs.setInt(object().name(), 1); break;
    // restoreLock also comes here on visits that start unlocked, so the count goes on rising past
    // the required number (3, 4, 5); the saturating sum keeps it from overflowing.
    case RewardedVideoType::VideoCountUnlock: prefs.setInt(object().name(), engine::saturatingSum(stored(), 1)); break;
  }
  // The control is found through this object's parent, so it is switched on before the object is
  // destroyed.
  setControlEnabled(true);
  object().destroy();
}

void DestroyableRewardedAdCaller_CB::RewardedVideoFailed() {
  // Only tells the player: the lock stays and the stored count is unchanged, so the advert can be
  // asked for again.
  guarded([this] { services::MobileToast::Show(runtime(), kFailedToast, true); });
}

}  // namespace game

namespace engine {

void FieldTraits<game::RewardedVideoType>::set(game::RewardedVideoType& m, const nlohmann::json& j, FieldResolver&) {
  if (j.is_string())
    for (const auto& [t, name] : game::kTypeNames)
      if (j.get<std::string>() == name) {
        m = t;
        return;
      }
  // Reached for a value that is not a string and for a name without an exact match, case included;
  // the field keeps its earlier value.
  detail::throwFieldType("TempUnlock, PremanentUnlock or VideoCountUnlock", j);
}

}  // namespace engine
