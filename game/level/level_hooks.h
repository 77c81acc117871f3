#pragma once
// Calls from the level controller into features that react to it.
#include <functional>

namespace game {

class DressUp;

// Every wardrobe change of `level` ends up here: the emoji reaction's happy burst.
void cheerOnItemChange(DressUp& level);

// A won judging: the emoji reaction's happy burst.
void cheerOnWin(DressUp& level);

// A refused or failed look: the emoji reaction's sad burst.
void sighOnLook(DressUp& level);

// The times-up panel's advert button: asks for a rewarded advert and calls
// `onRewarded` once it has been watched to the end. No advert service is connected
// yet, so it logs that none is available and never pays.
void requestRewardedExtraTime(DressUp& level, std::function<void()> onRewarded);

// The congratulation panel's double-coins button: asks for the rewarded advert that
// pays twice the shown amount. No advert service is connected yet: it logs that.
void requestDoubleReward(DressUp& level);

}  // namespace game
