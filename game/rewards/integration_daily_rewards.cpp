/*
 * Keeps a saved tally of claimed prize amounts beside whatever else the calendar pays. While
 * enabled, the component is subscribed to the calendar's claim event; each event looks the prize
 * up by its day, adds the amount and flushes the preferences.
 */
#include "game/rewards/integration_daily_rewards.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "game/rewards/daily_rewards.h"
#include "game/state/keys.h"

namespace game {

DRESSUP_COMPONENT(IntegrationDailyRewards, "IntegrationDailyRewards")

void IntegrationDailyRewards::describe(engine::TypeBuilder<IntegrationDailyRewards>& t) {
  t.field("dailyRewards", &IntegrationDailyRewards::dailyRewards);
}

void IntegrationDailyRewards::onEnable() {
  DailyRewards* calendar = dailyRewards.get();
  if (!calendar) return;
  // The callback reaches the component through a Ref and checks it, so a claim announced after the
  // component is gone does nothing.
  engine::Ref<IntegrationDailyRewards> self(this);
  listener_ = calendar->onClaimPrize.add([self](int day) {
    if (IntegrationDailyRewards* live = self.get()) live->OnClaimPrize(day);
  });
}

void IntegrationDailyRewards::onDisable() {
  if (DailyRewards* calendar = dailyRewards.get()) calendar->onClaimPrize.remove(listener_);
  listener_ = 0;
}

void IntegrationDailyRewards::OnClaimPrize(int day) {
  DailyRewards* calendar = dailyRewards.get();
  // Days count from 1: with seven rewards, 1 to 7 pass, while 0 and 8 stop here before GetReward
  // is asked.
  if (!calendar || day < 1 || day > static_cast<int>(calendar->rewards.size())) return;
  const Reward& prize = calendar->GetReward(day);
  engine::PreferenceStore& prefs = runtime().prefs();
  prefs.addInt(keys::MY_REWARD_KEY, prize.reward);
  engine::log().info("Daily prize " + std::to_string(day) + ": " + prize.unit + ", " + std::to_string(prize.reward));
  prefs.flush();
}

}  // namespace game
