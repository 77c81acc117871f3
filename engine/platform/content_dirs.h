#pragma once
// The content folders the build made: the generated art and sounds first, then the
// source tree's content (scenes, templates, settings).
#include <filesystem>
#include <vector>

namespace engine {

std::vector<std::filesystem::path> builtInContentDirs();

}  // namespace engine
