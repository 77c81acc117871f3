/*
 * Builds a key-to-text map from up to two JSON files. Load merges the first content folder's file
 * and then the data folder's, so later values replace earlier ones; a file that cannot be read or
 * is not an object leaves the map as it was.
 */
#include "services/analytics/remote_config.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/scene/json_file.h"

namespace services {

RemoteConfig RemoteConfig::load(const std::vector<std::filesystem::path>& contentDirs,
                                const std::filesystem::path& dataDir) {
  RemoteConfig config;
  std::error_code ec;
  for (const auto& dir : contentDirs) {
    const auto file = dir / kRemoteConfigFile;
    // The error_code form reports a missing or unreadable folder as false instead of throwing.
    if (std::filesystem::is_regular_file(file, ec)) {
      config.mergeFile(file);
      // The search ends here even if mergeFile rejected the file; later folders are not a
      // fallback.
      break;
    }
  }
  if (!dataDir.empty() && std::filesystem::is_regular_file(dataDir / kRemoteConfigFile, ec))
    config.mergeFile(dataDir / kRemoteConfigFile);
  return config;
}

void RemoteConfig::mergeFile(const std::filesystem::path& file) {
  nlohmann::json doc;
  try {
    doc = engine::readJsonFile(file, engine::JsonLimits{32, 1u << 20, false});
  } catch (const engine::JsonFileError& e) {
    engine::log().warning("remote configuration " + file.string() + " ignored: " + e.what());
    return;
  }
  if (!doc.is_object()) {
    engine::log().warning("remote configuration " + file.string() + " is not a JSON object; ignored");
    return;
  }
  // Texts are taken directly because dump would keep their quotes: "on" is stored as on, and 1 as
  // 1.
  for (const auto& [key, v] : doc.items()) values_[key] = v.is_string() ? v.get<std::string>() : v.dump();
}

std::optional<std::string> RemoteConfig::value(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

}  // namespace services
