/*
 * Fills one calendar tile in two steps. Initialize writes what depends on day and reward, so both
 * must be set before it; Refresh applies state and has to be called again after each change of it,
 * since nothing here watches the field. Widgets that are not set are skipped.
 */
#include "game/rewards/daily_reward_ui.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace game {

DRESSUP_COMPONENT(DailyRewardUI, "DailyRewardUI")

void DailyRewardUI::describe(engine::TypeBuilder<DailyRewardUI>& t) {
  t.field("showRewardName", &DailyRewardUI::showRewardName)
      .field("textDay", &DailyRewardUI::textDay)
      .field("textReward", &DailyRewardUI::textReward)
      .field("imageRewardBackground", &DailyRewardUI::imageRewardBackground)
      .field("imageReward", &DailyRewardUI::imageReward)
      .field("colorClaim", &DailyRewardUI::colorClaim)
      .field("colorUnclaimed", &DailyRewardUI::colorUnclaimed)
      .field("DullImage", &DailyRewardUI::DullImage)
      .field("claimedMark", &DailyRewardUI::claimedMark)
      .field("day", &DailyRewardUI::day)
      .field("reward", &DailyRewardUI::reward);
}

// An amount of 50 with the label "Coins" gives "50 Coins", or "50" with showRewardName off; an
// amount of 0 gives "Coins" either way.
std::string tileRewardText(const Reward& reward, bool showRewardName) {
  if (reward.reward < 1) return reward.unit;
  return std::to_string(reward.reward) + (showRewardName ? " " + reward.unit : std::string());
}

void DailyRewardUI::Initialize() {
  if (engine::Text* t = textDay.get()) t->setText("Day " + std::to_string(day));
  if (engine::Text* t = textReward.get()) t->setText(tileRewardText(reward, showRewardName));
  if (engine::UiImage* i = imageReward.get()) i->setSprite(reward.sprite);
}

void DailyRewardUI::Refresh() {
  if (engine::SceneObject* dull = DullImage.get()) dull->setActive(state == State::UNCLAIMED_UNAVAILABLE);
  if (engine::SceneObject* mark = claimedMark.get()) mark->setActive(state == State::CLAIMED);
  // Claimed and not yet available tiles share colorUnclaimed; the overlay and the mark above tell
  // them apart.
  if (engine::UiImage* bg = imageRewardBackground.get())
    bg->setColor(state == State::UNCLAIMED_AVAILABLE ? colorClaim : colorUnclaimed);
}

}  // namespace game
