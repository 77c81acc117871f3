/*
 * Readies a runtime and a script runner for the game. setUpGame loads and registers the settings
 * first, then the scene build list and the stored text size, and turns a thrown standard exception
 * into a false result with its message. addScriptCommands gathers the commands of several game
 * areas and adds a check on the game state.
 */
#include "game/game_setup.h"

#include "engine/scene/file_scene_source.h"
#include "game/ads/ads_script_commands.h"
#include "game/ads/reward_script_commands.h"
#include "game/analytics/analytics_script_commands.h"
#include "game/capture/capture_script_commands.h"
#include "game/game_settings.h"
#include "game/looks/accessibility.h"
#include "game/state/game_manager.h"
#include "engine/script/object_query.h"

namespace game {

bool setUpGame(engine::Runtime& rt, const std::optional<std::filesystem::path>& settingsFile, std::string& error) {
  try {
    checkSettings(rt.addSystem<GameSettings>(engine::Settings::load(rt.resources(), settingsFile)).settings());
    engine::registerBuildList(rt.scenes(), rt.resources());
    applyStoredTextSize(rt);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

void addScriptCommands(engine::script::ScriptRunner& runner) {
  using engine::script::ScriptRunner;
  addAnalyticsScriptCommands(runner);
  addAdsScriptCommands(runner);
  addCaptureScriptCommands(runner);
  addRewardScriptCommands(runner);
  // a[0] is the field name and a[1] the expected value. An unknown field is a script error, while
  // a value that differs is a failed check.
  runner.addCommand("expect-state", 2, 2, [](ScriptRunner::Context&, const std::vector<std::string>& a) {
    auto v = GameManager::instance().field(a[0]);
    if (!v) throw engine::script::ScriptError("the game state has no field '" + a[0] + "'");
    if (!engine::script::matches(*v, a[1]))
      throw engine::script::CheckFailed("state " + a[0] + " is " + v->dump() + ", expected " + a[1]);
  });
}

}  // namespace game
