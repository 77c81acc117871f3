#pragma once
// RewardedAdAdapter: a button that plays a rewarded advert and then runs the scene's
// reward actions (`OnRewardComplete`). The actions run only from the ad manager's
// reward callback, i.e. once the advert has been watched to its end (or, when no
// rewarded advert is loaded, once the interstitial shown in its place has closed);
// an advert closed early pays nothing. No connection, no advert: the ad manager
// says so itself.
//
// requestRewardedAdvert is the same request for code that holds its own reward
// (the level's extra time and double coins).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/binding.h"
#include "engine/core/component.h"

namespace engine {
class Runtime;
}

namespace game {

class RewardedAdAdapter : public engine::Behaviour {
 public:
  std::string PlacementName;                      // passed with the request
  std::vector<engine::Binding> OnRewardComplete;  // what the scene wants done when the reward is earned

  static void describe(engine::TypeBuilder<RewardedAdAdapter>& t);

  void CallRewardedAd();
};

// Asks the live ad manager for a rewarded advert for `placement`; `onRewarded` runs
// once it is earned. False (and logged) when no ad manager is live.
bool requestRewardedAdvert(std::function<void()> onRewarded, const std::string& placement);

}  // namespace game
