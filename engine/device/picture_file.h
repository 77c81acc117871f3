#pragma once
// Writing a picture file safely: the folders are made, the PNG goes to a new file
// of a unique hidden name beside it (created exclusively, so a planted link is
// never followed) and is renamed over it, so a failed write (full disk, no
// permission) leaves no half file and keeps an earlier file of that name.
#include <filesystem>
#include <string>

#include "engine/render/image.h"

namespace engine {

// `rgb` is a 3-channel picture. False with a reason when nothing was written.
bool writePictureFile(const std::filesystem::path& file, const Image& rgb, std::string& error);
// The same for a 4-channel picture whose alpha is kept (a transparent background).
bool writeTransparentPictureFile(const std::filesystem::path& file, const Image& rgba, std::string& error);

}  // namespace engine
