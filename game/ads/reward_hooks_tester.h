#pragma once
// RewardHooksTester: the behaviour of the reward hooks screen ("RewardHooks"), where
// a tester tries every advert trigger and reward hook by hand: rewarded buttons,
// item locks of the three kinds, coin doubling, the video-channel reward, the
// cross-promotion pictures, the privacy-policy button, the MREC panel and the
// advert break. When its scene starts it starts the ad networks unless they run
// already (the advert tester leads here), and every frame it shows the coin balance
// in `coinsText`.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace game {

class RewardHooksTester : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::Text> chosenText;  // which item was tapped last
  std::string backScene = "AdTester";

  static void describe(engine::TypeBuilder<RewardHooksTester>& t);
  void start() override;
  void update() override;

  void Choose(int item);
  void Open(engine::SceneObject* panel);
  void Close(engine::SceneObject* panel);
  void Reload();  // leaves and re-enters the screen: a new visit for the item locks
  void Back();
};

}  // namespace game
