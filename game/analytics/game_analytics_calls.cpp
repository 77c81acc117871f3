/*
 * Wraps the GameAnalytics calls in the shared guard, looking up the service from the given runtime
 * on each call; level start and completion differ only in the status they pass to one helper.
 */
#include "game/analytics/game_analytics_calls.h"

#include "game/analytics/analytics_guard.h"
#include "services/analytics/analytics_services.h"

namespace game::game_analytics {
namespace {

void progression(engine::Runtime& rt, services::ProgressionStatus status, bool freeMode) {
  guardedAnalyticsCall([&] {
    // The mode becomes the progression name and the last argument is a constant score:
    // levelStarted(rt, true) sends Start, "FreeMode", 1.
    services::analytics(rt).gameAnalytics().addProgressionEvent(
        status, freeMode ? kFreeModeProgression : kMultiplayerProgression, 1);
  });
}

}  // namespace

void initialise(engine::Runtime& rt) {
  guardedAnalyticsCall([&] { services::analytics(rt).gameAnalytics().initialize(); });
}

void levelStarted(engine::Runtime& rt, bool freeMode) { progression(rt, services::ProgressionStatus::Start, freeMode); }

void levelCompleted(engine::Runtime& rt, bool freeMode) {
  progression(rt, services::ProgressionStatus::Complete, freeMode);
}

void setMemoryClass(engine::Runtime& rt, const std::string& memoryClass) {
  guardedAnalyticsCall([&] { services::analytics(rt).gameAnalytics().setCustomDimension01(memoryClass); });
}

}  // namespace game::game_analytics
