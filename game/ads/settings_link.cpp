/*
 * Reads links from the product settings and turns a settings error or a missing entry into a
 * logged message and nullopt, so callers need no try block for it.
 */
#include "game/ads/settings_link.h"

#include "engine/log/log.h"
#include "game/game_settings.h"

namespace game {

std::optional<std::string> settingsLink(engine::Runtime& rt, const std::string& key, const std::string& who) {
  try {
    return settings(rt).text(key);
  } catch (const engine::SettingsError& e) {
    engine::log().error(who + ": " + e.what());
    return std::nullopt;
  }
}

std::optional<std::string> promotedGameLink(engine::Runtime& rt, int index, const std::string& who) {
  try {
    const engine::Settings& s = settings(rt);
    const nlohmann::json* games = s.value("links.promotedGames");
    // With two games in the array, indexes 0 and 1 pass, while -1 and 2 fall through to the error
    // log.
    if (games && games->is_array() && index >= 0 && static_cast<std::size_t>(index) < games->size()) {
      const nlohmann::json& game = (*games)[static_cast<std::size_t>(index)];
      // contains comes first because operator[] on a const json object requires the key to exist.
      if (game.is_object() && game.contains("link") && game["link"].is_string()) return game["link"].get<std::string>();
    }
    engine::log().error(who + ": " + s.source() + " has no links.promotedGames[" + std::to_string(index) + "].link");
  } catch (const engine::SettingsError& e) {
    engine::log().error(who + ": " + e.what());
  }
  return std::nullopt;
}

}  // namespace game
