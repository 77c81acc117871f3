#pragma once
// Prepares a runtime for the game: settings, the scene build list, game services,
// and the game's own script commands.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/runtime.h"
#include "engine/script/script_runner.h"

namespace game {

// False with a reason when the game's content cannot be read.
bool setUpGame(engine::Runtime& rt, const std::optional<std::filesystem::path>& settingsFile, std::string& error);
// Adds expect-state and the other checks that know the game.
void addScriptCommands(engine::script::ScriptRunner& runner);

}  // namespace game
