#pragma once
// DailyRewardUI: one tile of the calendar: "Day n", the prize's amount and label,
// its picture, and a dimming overlay while the prize cannot be claimed yet.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/rewards/reward.h"

namespace engine {
class SceneObject;
class Text;
class UiImage;
}  // namespace engine

namespace game {

class DailyRewardUI : public engine::Behaviour {
 public:
  enum class State { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };

  bool showRewardName = false;
  engine::Ref<engine::Text> textDay, textReward;
  engine::Ref<engine::UiImage> imageRewardBackground, imageReward;
  engine::Color colorClaim{1, 1, 1, 1}, colorUnclaimed{1, 1, 1, 1};
  engine::Ref<engine::SceneObject> DullImage;
  engine::Ref<engine::SceneObject> claimedMark;  // optional: shown once the prize is taken
  int day = 0;
  Reward reward;
  State state = State::UNCLAIMED_UNAVAILABLE;

  static void describe(engine::TypeBuilder<DailyRewardUI>& t);

  // Day and prize texts and the picture.
  void Initialize();
  // The look of the current state.
  void Refresh();
};

// The prize text of a tile: the amount, then " " and the label when the label is
// shown; the label alone for an amount below 1.
std::string tileRewardText(const Reward& reward, bool showRewardName);

}  // namespace game
