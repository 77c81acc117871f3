#pragma once
// Script commands for the simulated ad networks, the consent platform and the ad
// manager (documented in docs/scripts.md, "Adverts and consent"):
//   ad-fill NETWORK FORMAT loaded|failing|slow   NETWORK Admob|Applovin, FORMAT a format name or all
//   ad-close / ad-finish                         close the full-screen advert / watch it to its end
//   consent-region regulated|other               where the player is
//   consent-answer accept|decline                the player's answer on the consent form
//   expect-ad FORMAT NETWORK | expect-ad none    the full-screen advert on screen
//   expect-banner NETWORK|none, expect-mrec NETWORK|none   the network whose view is on screen
//   expect-consent-form shown|hidden
//   expect-ads PROPERTY VALUE                    a computed property of the ad manager
#include "engine/script/script_runner.h"

namespace game {

void addAdsScriptCommands(engine::script::ScriptRunner& runner);

}  // namespace game
