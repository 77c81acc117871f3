#include "engine/platform/data_dir.h"

#include <cstdlib>
#include <optional>

namespace engine {
namespace {

std::optional<std::filesystem::path> absoluteFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::filesystem::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

}  // namespace

std::filesystem::path defaultDataDir(std::string_view appFolder) {
  if (auto xdg = absoluteFromEnv("XDG_DATA_HOME")) return *xdg / appFolder;
  if (auto home = absoluteFromEnv("HOME")) return *home / ".local" / "share" / appFolder;
  return std::filesystem::path(".") / "data";
}

}  // namespace engine
