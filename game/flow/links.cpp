/*
 * Reads browser addresses from the settings, either gathering all of them or opening one by key.
 */
#include "game/flow/links.h"

#include <functional>

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/settings/settings.h"
#include "game/game_settings.h"

namespace game {

std::vector<std::string> settingsLinks(const engine::Settings& settings) {
  std::vector<std::string> out;
  const nlohmann::json* links = settings.value("links");
  if (!links) return out;
  // A std::function because the lambda calls itself by name to descend into nested lists and
  // groups; numbers, booleans and nulls are passed over.
  std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& j) {
    if (j.is_string()) out.push_back(j.get<std::string>());
    else if (j.is_array() || j.is_object())
      for (const auto& v : j) collect(v);
  };
  collect(*links);
  return out;
}

void openSettingsLink(engine::Runtime& rt, std::string_view key) {
  try {
    rt.device().openUrl(settings(rt).text(key));
  } catch (const engine::SettingsError& e) {
    engine::log().error(std::string("link not opened: ") + e.what());
  }
}

}  // namespace game
