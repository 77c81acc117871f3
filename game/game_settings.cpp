/*
 * Checks the loaded settings against a built-in schema and gives the rest of the game access to
 * them. checkSettings walks the settings and the schema side by side through checkGroup, with fits
 * judging each leaf and expected wording the warning. Mismatches are logged, not corrected, and an
 * absent key goes unreported because the walk follows the keys that are present. settings looks up
 * the registered GameSettings system and throws when there is none.
 */
#include "game/game_settings.h"

#include "engine/log/log.h"
#include "engine/scene/json_file.h"

namespace game {
namespace {

using nlohmann::json;

// The settings the game reads: each leaf names the kind of value.
const json& schema() {
  // Parsed on the first call and kept from then on, so references into it stay valid. Each leaf
  // should be a kind that fits knows, because an unknown kind accepts every value.
  static const json s = json::parse(R"({
    "productName": "text", "applicationId": "text", "version": "text", "shareText": "text",
    "links": {"privacyPolicy": "text", "storePage": "text", "developerPage": "text", "videoChannel": "text",
              "storeAppDetails": "text", "promotedGames": "games"},
    "ads": {"appKey": "text", "appId": "text", "bannerUnit": "text", "interstitialUnit": "text",
            "rewardedUnit": "text", "interstitialEveryLevels": "whole number", "debugBuild": "true or false",
            "admob": {"appId": "text", "bannerIds": "texts", "mrecIds": "texts", "interstitialIds": "texts",
                      "rewardedIds": "texts", "appOpenIds": "texts"},
            "max": {"sdkKey": "text", "bannerId": "text", "interstitialId": "text", "rewardedId": "text"},
            "consentDebug": {"geography": "text", "testDeviceIds": "texts"}}
  })");
  return s;
}

// An empty list passes.
bool allTexts(const json& v) {
  if (!v.is_array()) return false;
  for (const auto& item : v)
    if (!item.is_string()) return false;
  return true;
}

bool fits(const std::string& kind, const json& v) {
  if (kind == "text") return v.is_string();
  if (kind == "whole number") return v.is_number_integer();
  if (kind == "true or false") return v.is_boolean();
  if (kind == "texts") return allTexts(v);
  if (kind == "games") {
    if (!v.is_array()) return false;
    // Only the link is required: an entry without a name passes, and so does an empty list.
    for (const auto& g : v)
      if (!g.is_object() || !g.contains("link") || !g["link"].is_string()) return false;
    return true;
  }
  return true;
}

std::string expected(const std::string& kind) {
  if (kind == "texts") return "a list of texts";
  if (kind == "games") return "a list of {\"name\", \"link\"} objects";
  if (kind == "text") return "a text";
  if (kind == "whole number") return "a whole number";
  return kind;
}

// Recurses into nested groups with a dotted prefix, so sdkKey inside max inside ads is reported as
// ads.max.sdkKey. A plain value where a group is expected gives one warning, and nothing below it
// is examined.
void checkGroup(const json& values, const json& expectedKeys, const std::string& prefix, const std::string& file) {
  for (const auto& [key, value] : values.items()) {
    if (!key.empty() && key.front() == '_') continue;
    const std::string name = prefix + key;
    const auto known = expectedKeys.find(key);
    if (known == expectedKeys.end()) {
      engine::log().warning("settings (" + file + "): unknown key " + engine::jsonPreview(name) + " is ignored");
    } else if (known->is_object()) {
      if (value.is_object()) checkGroup(value, *known, name + ".", file);
      else engine::log().warning("settings (" + file + "): " + engine::jsonPreview(name) + " should be a group of keys, is " +
                                 engine::jsonPreview(value));
    } else if (!fits(known->get<std::string>(), value)) {
      engine::log().warning("settings (" + file + "): " + engine::jsonPreview(name) + " should be " +
                            expected(known->get<std::string>()) + ", is " + engine::jsonPreview(value));
    }
  }
}

}  // namespace

void checkSettings(const engine::Settings& s) {
  checkGroup(s.all(), schema(), "", s.source());
}

const engine::Settings& settings(engine::Runtime& rt) {
  if (auto* s = rt.system<GameSettings>()) return s->settings();
  throw engine::SettingsError("the game's settings were not loaded");
}

}  // namespace game
