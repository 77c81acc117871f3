#pragma once
// The remote configuration the analytics stand-in "downloads": a local file a tester
// can edit. content/remote_config.json (the first content folder that has one) gives
// the defaults; <dataDir>/remote_config.json, if present, overrides them key by key.
// Both are flat JSON objects; text values are used as they are, other values as
// their JSON text (1 -> "1", true -> "true").
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace services {

inline constexpr const char* kRemoteConfigFile = "remote_config.json";

class RemoteConfig {
 public:
  // Reads the files now. A file that is not a JSON object is skipped with a warning.
  static RemoteConfig load(const std::vector<std::filesystem::path>& contentDirs, const std::filesystem::path& dataDir);

  std::optional<std::string> value(const std::string& key) const;
  const std::map<std::string, std::string>& values() const { return values_; }

 private:
  void mergeFile(const std::filesystem::path& file);
  std::map<std::string, std::string> values_;
};

}  // namespace services
