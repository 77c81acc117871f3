/*
 * Finds the settings in the runtime; the returned reference must not outlive their system.
 */
#include "game/game_settings.h"

namespace game {

const engine::Settings& settings(engine::Runtime& rt) {
  if (auto* s = rt.system<GameSettings>()) return s->settings();
  throw engine::SettingsError("the game's settings were not loaded");
}

}  // namespace game
