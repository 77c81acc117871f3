/*
 * Forwards progression and dimension calls to the outlet and serves remote configuration texts
 * once they are loaded. Both initialize and the per-frame poll go through tryLoad, which fills
 * remote_ a single time; until then lookups give the caller's default.
 */
#include "services/analytics/game_analytics_service.h"

namespace services {

const char* progressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  // Reached only by a value outside the three enumerators, such as one made by a cast.
  return "Undefined";
}

GameAnalyticsService::GameAnalyticsService(ServiceOutlet outlet, std::function<bool()> networkReachable,
                                           std::function<RemoteConfig()> loadRemoteConfig)
    : outlet_(std::move(outlet)),
      networkReachable_(std::move(networkReachable)),
      loadRemoteConfig_(std::move(loadRemoteConfig)) {}

void GameAnalyticsService::initialize() {
  // State first: a failing sink must not leave the SDK uninitialised.
  initialized_ = true;
  tryLoad();
  outlet_("initialize", "initialize", nullptr);
}

void GameAnalyticsService::addProgressionEvent(ProgressionStatus status, const std::string& progression, int score) {
  const std::string statusName = progressionStatusName(status);
  // Fail with progression "Level3" gives the event name "Fail:Level3"; the parameters carry both
  // parts separately.
  outlet_("addProgressionEvent", statusName + ":" + progression,
          {{"status", statusName}, {"progression", progression}, {"score", score}});
}

void GameAnalyticsService::setCustomDimension01(const std::string& text) {
  outlet_("setCustomDimension01", "setCustomDimension01", {{"dimension", text}});
}

std::string GameAnalyticsService::getRemoteConfigsValueAsString(const std::string& key, const std::string& def) const {
  if (!remote_) return def;
  // The default replaces a missing key only; a key stored with an empty text returns that empty
  // text.
  return remote_->value(key).value_or(def);
}

void GameAnalyticsService::poll() { tryLoad(); }

void GameAnalyticsService::tryLoad() {
  // The order spares the network query before initialize and after a load, although poll comes
  // here every frame.
  if (!initialized_ || remote_ || !networkReachable_ || !networkReachable_()) return;
  // Even an empty configuration fills remote_, so it counts as ready and is not loaded again.
  remote_ = loadRemoteConfig_ ? loadRemoteConfig_() : RemoteConfig{};
}

}  // namespace services
