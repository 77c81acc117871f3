/*
 * Splits the build's folder list into paths, keeping its order and skipping empty entries.
 */
#include "engine/platform/content_dirs.h"

#include <algorithm>
#include <string>

namespace engine {

std::vector<std::filesystem::path> builtInContentDirs() {
  std::vector<std::filesystem::path> dirs;
  const std::string all = DRESSUP_CONTENT_DIRS;  // set by the build, colon-separated
  std::size_t start = 0;
  while (start <= all.size()) {
    // After the last colon find() gives npos, which min() turns into the end of the string.
    const auto colon = std::min(all.find(':', start), all.size());
    if (colon > start) dirs.emplace_back(all.substr(start, colon - start));
    start = colon + 1;
  }
  return dirs;
}

}  // namespace engine
