/*
 * Stores which of two scenarios this install plays, read from the analytics remote configuration
 * at scene start. GameLaunchMisWold marks the choice as final, and GameScenario holds it.
 */
#include "game/analytics/ab_testing_script.h"

#include "engine/core/runtime.h"
#include "game/analytics/game_analytics_calls.h"
#include "game/state/keys.h"
#include "services/analytics/analytics_services.h"

namespace game {

void ABTestingScript::start() {
  engine::PreferenceStore& prefs = runtime().prefs();
  if (prefs.getInt(keys::GameLaunchMisWold) != 0) return;  // decided on an earlier launch
  auto& remote = services::analytics(runtime()).gameAnalytics();
  if (!runtime().device().networkReachable() || !remote.isRemoteConfigsReady()) {
    prefs.setInt(keys::GameScenario, 0);
    return;
  }
  prefs.setInt(keys::GameLaunchMisWold, 1);
  const std::string value =
      remote.getRemoteConfigsValueAsString(game_analytics::kABSplitKey, game_analytics::kABSplitDefault);
  // Only the exact text 1 selects scenario 1; a value such as 01 or true gives 0.
  prefs.setInt(keys::GameScenario, value == "1" ? 1 : 0);
}

DRESSUP_COMPONENT(ABTestingScript, "ABTestingScript")

}  // namespace game
