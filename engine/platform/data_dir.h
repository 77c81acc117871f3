#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Where the game keeps its saves on desktop: $XDG_DATA_HOME/appFolder, else
// $HOME/.local/share/appFolder, else ./data. Empty or relative variables are
// ignored, as the XDG rules ask.
std::filesystem::path defaultDataDir(std::string_view appFolder = "dressup");

}  // namespace engine
