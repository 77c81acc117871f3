#pragma once
// Script checks for pictures, toasts and sharing (see docs/scripts.md).
#include "engine/script/script_runner.h"

namespace game {

void addCaptureScriptCommands(engine::script::ScriptRunner& runner);

}  // namespace game
