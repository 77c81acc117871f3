#pragma once
// The model's own picture: beside every screen picture of a level, the character
// alone at twice the screen's size on a transparent background (PNG), in the same
// folder as the screen pictures, named "ModelPicture<stamp>.png" — "-2", "-3" and
// so on are added when a picture of that name exists, so none replaces another.
// The screen picture, its name and the service's last path stay as they are.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Runtime;
}

namespace game {

inline constexpr const char* kModelPicturePrefix = "ModelPicture";

// `stamp` is the capture's date stamp; false-y (nullopt) when there is no level,
// no renderer or the file could not be written (logged).
std::optional<std::filesystem::path> saveModelPicture(engine::Runtime& rt, int screenWidth, int screenHeight,
                                                      const std::string& stamp);

}  // namespace game
