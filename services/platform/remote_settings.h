#pragma once
// Stand-in for the platform's remote-settings service, which answers values by key.
// The values are "delivered" once per run from the remote configuration files
// (remote_config.json, see services/analytics/remote_config.h), the first time one
// is asked for while the device has network. Until then every value reads its
// default: a boolean reads false while it has not been delivered.
#include <map>
#include <optional>
#include <string>

#include "engine/core/runtime.h"

namespace services {

class RemoteSettings final : public engine::System {
 public:
  explicit RemoteSettings(engine::Runtime& rt) : rt_(rt) {}

  // "true" or "1" is true, "false" or "0" false; anything else reads `def` (with a warning).
  bool GetBool(const std::string& key, bool def = false);
  bool delivered();

  // A value as a tester's remote configuration would deliver it (scripts, tests).
  void set(const std::string& key, const std::string& value) { overrides_[key] = value; }

 private:
  void tryDeliver();

  engine::Runtime& rt_;
  std::optional<std::map<std::string, std::string>> values_;
  std::map<std::string, std::string> overrides_;
};

// The runtime's remote settings, added on first use.
RemoteSettings& remoteSettings(engine::Runtime& rt);

}  // namespace services
