#pragma once
// IntegrationDailyRewards: an optional second listener of the calendar. Every
// claimed prize's amount is added to "MY_REWARD_KEY", logged, and stored at once.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class DailyRewards;

class IntegrationDailyRewards : public engine::Behaviour {
 public:
  engine::Ref<DailyRewards> dailyRewards;

  static void describe(engine::TypeBuilder<IntegrationDailyRewards>& t);
  void onEnable() override;
  void onDisable() override;

 private:
  void OnClaimPrize(int day);
  int listener_ = 0;
};

}  // namespace game
