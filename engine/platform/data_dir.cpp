/*
 * Chooses the folder for saves from environment variables, and splits the build's content folder
 * list into paths.
 */
#include "engine/platform/data_dir.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace engine {
namespace {

std::optional<std::filesystem::path> absoluteFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::filesystem::path path(value);
  // A relative value counts as unset, so the next choice is tried: XDG_DATA_HOME=saves with
  // HOME=/home/u gives /home/u/.local/share/dressup.
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

}  // namespace

std::filesystem::path defaultDataDir(std::string_view appFolder) {
  if (auto xdg = absoluteFromEnv("XDG_DATA_HOME")) return *xdg / appFolder;
  if (auto home = absoluteFromEnv("HOME")) return *home / ".local" / "share" / appFolder;
  return std::filesystem::path(".") / "data";
}

std::vector<std::filesystem::path> builtInContentDirs() {
  std::vector<std::filesystem::path> dirs;
  const std::string_view all = DRESSUP_CONTENT_DIRS;
  // For "a:b" the colon is found at 1, then the end at 3; start becomes 4 and the loop stops.
  for (std::size_t start = 0; start <= all.size();) {
    const std::size_t colon = std::min(all.find(':', start), all.size());
    if (colon > start) dirs.emplace_back(all.substr(start, colon - start));
    start = colon + 1;
  }
  return dirs;
}

}  // namespace engine
