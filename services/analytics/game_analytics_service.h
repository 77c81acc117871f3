#pragma once
// Stand-in for the GameAnalytics SDK: progression events with a score, custom
// dimension 01 and remote configuration texts.
//
// Remote configuration: after initialize(), the values are "downloaded" (read from
// the RemoteConfig files) as soon as the device has network: at once if it has it
// then, otherwise in the first frame it has. Until then the configuration is not
// ready and every value reads its default. It is loaded once per run.
#include <functional>
#include <optional>
#include <string>

#include "services/analytics/remote_config.h"
#include "services/analytics/service_outlet.h"

namespace services {

enum class ProgressionStatus { Start, Complete, Fail };
const char* progressionStatusName(ProgressionStatus status);

class GameAnalyticsService {
 public:
  GameAnalyticsService(ServiceOutlet outlet, std::function<bool()> networkReachable,
                       std::function<RemoteConfig()> loadRemoteConfig);

  // Recorded once per call; calling it again is harmless (the SDK ignores it too).
  void initialize();
  bool initialized() const { return initialized_; }
  // Event "Start:FreeMode" with {"status","progression","score"}.
  void addProgressionEvent(ProgressionStatus status, const std::string& progression, int score);
  // Recorded as "setCustomDimension01" with {"dimension": text}.
  void setCustomDimension01(const std::string& text);

  bool isRemoteConfigsReady() const { return remote_.has_value(); }
  // The value, or `def` while the configuration is not ready or lacks the key.
  std::string getRemoteConfigsValueAsString(const std::string& key, const std::string& def) const;

  // Called every frame: finishes a pending download once the network is there.
  void poll();

 private:
  void tryLoad();

  ServiceOutlet outlet_;
  std::function<bool()> networkReachable_;
  std::function<RemoteConfig()> loadRemoteConfig_;
  bool initialized_ = false;
  std::optional<RemoteConfig> remote_;
};

}  // namespace services
