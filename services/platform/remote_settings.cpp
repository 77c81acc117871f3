/*
 * Answers boolean settings from the remote configuration files, loaded once when the device first
 * has network at the time of a query. Each runtime shares one instance through remoteSettings.
 */
#include "services/platform/remote_settings.h"

#include "engine/log/log.h"
#include "services/analytics/remote_config.h"

namespace services {

void RemoteSettings::tryDeliver() {
  // Once loaded, the values stay for the run, even if the network is lost later.
  if (values_ || !rt_.device().networkReachable()) return;
  values_ = RemoteConfig::load(rt_.options().contentDirs, rt_.options().dataDir).values();
}

bool RemoteSettings::delivered() {
  tryDeliver();
  return values_.has_value();
}

bool RemoteSettings::GetBool(const std::string& key, bool def) {
  tryDeliver();
  if (!values_) return def;
  std::optional<std::string> v;
  // An override wins over the files, but only after delivery: without network, a key set to "true"
  // still reads def.
  if (auto o = overrides_.find(key); o != overrides_.end()) v = o->second;
  else if (auto it = values_->find(key); it != values_->end()) v = it->second;
  if (!v) return def;
  if (*v == "true" || *v == "1") return true;
  if (*v == "false" || *v == "0") return false;
  engine::log().warning("RemoteSettings: '" + key + "' is '" + *v + "', not true or false");
  return def;
}

RemoteSettings& remoteSettings(engine::Runtime& rt) {
  if (auto* s = rt.system<RemoteSettings>()) return *s;
  return rt.addSystem<RemoteSettings>(rt);
}

}  // namespace services
