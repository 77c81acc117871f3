#include "game/capture/product_texts.h"

#include "engine/core/runtime.h"
#include "game/game_settings.h"

namespace game {
namespace {

std::string settingOr(engine::Runtime& rt, const char* key, const std::string& fallback) {
  // A value of the wrong type was reported when the settings were read; the fallback stands in.
  if (auto* s = rt.system<GameSettings>()) try {
      if (auto value = s->settings().find(key); value && !value->empty()) return *value;
    } catch (const engine::SettingsError&) {
    }
  return fallback;
}

}  // namespace

std::string productName(engine::Runtime& rt) { return settingOr(rt, "productName", rt.device().productName()); }
std::string shareText(engine::Runtime& rt) { return settingOr(rt, "shareText", ""); }

}  // namespace game
