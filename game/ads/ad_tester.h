#pragma once
// AdTester: the behaviour of the advert tester scene ("AdTester"), a screen from
// which a tester plays every advert format by hand. When its scene starts it asks
// the live ad manager to gather consent (as the splash does once the privacy policy
// is accepted) and every frame it writes what the ad manager and the networks hold
// into `status`. Rewarded adverts pay into `rewards`, shown in `rewardsText`.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

namespace game {

class AdTester : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> status;
  engine::Ref<engine::Text> rewardsText;
  std::string interstitialPlacement = "30Sec_InGame_Ad";
  std::string rewardedPlacement = "AdTester_Reward";
  int rewards = 0;

  static void describe(engine::TypeBuilder<AdTester>& t);
  void start() override;
  void update() override;

  void ShowInterstitial();
  void ShowRewarded();
  void ToggleBanner();
  void ToggleMREC();
  void ShowAppOpen();
};

}  // namespace game
