#pragma once
// DestroyableRewardedAdCaller_CB: a lock placed over an item, removed by a rewarded
// advert. The lock object is a child of the item; the item's control is the first of
// a 2D box collider or a button found on the item (this engine has no 3D colliders).
// The lock's own object name is its key in the preference store:
//   TempUnlock       nothing is stored: the advert opens the item for this visit only;
//   PremanentUnlock  1 once rewarded: the item is open for good;
//   VideoCountUnlock the number of adverts watched so far: each opens the item for the
//                    visit, and once it reaches `unLockOnVideoCount` every later visit
//                    starts unlocked.
// `textToShowCount` shows the progress as "stored/required".
//
// A failure inside the enabling step, CallRewardedVideo, VideoWatches or
// RewardedVideoFailed ends that step and goes to the exception hooks with the
// context "function not set"; play goes on.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace game {

enum class RewardedVideoType { TempUnlock = 0, PremanentUnlock = 1, VideoCountUnlock = 2 };
const char* rewardedVideoTypeName(RewardedVideoType type);

class DestroyableRewardedAdCaller_CB : public engine::Behaviour {
 public:
  static constexpr const char* kPlacement = "SubGrid_ItemUnlock";
  static constexpr const char* kFailureContext = "function not set";
  static constexpr const char* kNoNetworkToast = "No, Network Available";
  static constexpr const char* kFailedToast = "Rewarded Video Ad Failed";

  RewardedVideoType rewardedVideoType = RewardedVideoType::TempUnlock;
  int unLockOnVideoCount = 0;
  engine::Ref<engine::Text> textToShowCount;

  static void describe(engine::TypeBuilder<DestroyableRewardedAdCaller_CB>& t);

  void onEnable() override;
  void CallRewardedVideo();
  void VideoWatches();  // applies the reward; also the advert's reward callback
  void RewardedVideoFailed();

 private:
  void restoreLock();
  void giveReward();
  void showCount(int stored);
  void setControlEnabled(bool enabled);
  int stored() const;
  // Runs `step`; a failure it raises is handed to the exception hooks.
  void guarded(const std::function<void()>& step);
};

}  // namespace game

namespace engine {
// Scene data spells the type by name: TempUnlock, PremanentUnlock or VideoCountUnlock.
template <>
struct FieldTraits<game::RewardedVideoType> {
  static constexpr const char* kind = "string";
  static constexpr bool reference = false;
  static void set(game::RewardedVideoType& m, const nlohmann::json& j, FieldResolver&);
  static nlohmann::json get(const game::RewardedVideoType& m) { return game::rewardedVideoTypeName(m); }
};
}  // namespace engine
