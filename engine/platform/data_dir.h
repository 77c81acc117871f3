#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {

// Where the game keeps its saves on desktop: $XDG_DATA_HOME/appFolder, else
// $HOME/.local/share/appFolder, else ./data. Empty or relative variables are
// ignored, as the XDG rules ask.
std::filesystem::path defaultDataDir(std::string_view appFolder = "dressup");

// The content folders this build was made with: the generated content first, then
// the source tree's content/ (DRESSUP_CONTENT_DIRS, colon-separated).
std::vector<std::filesystem::path> builtInContentDirs();

}  // namespace engine
