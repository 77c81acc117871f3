#pragma once
// Script commands for the reward hooks (documented in docs/scripts.md, "Adverts and
// consent"):
//   remote-setting KEY VALUE   a value of the platform's remote settings, as a
//                              tester's remote configuration would deliver it
#include "engine/script/script_runner.h"

namespace game {

void addRewardScriptCommands(engine::script::ScriptRunner& runner);

}  // namespace game
