/*
 * Writes a PNG under a temporary name, then renames it to its final one.
 */
#include "engine/device/picture_file.h"

#include <system_error>

namespace engine {

bool writePictureFile(const std::filesystem::path& file, const Image& rgb, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot create " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  // For "look.png" this is ".look.png.part", in the same folder so that the rename need not cross
  // file systems.
  const std::filesystem::path temporary = file.parent_path() / ("." + file.filename().string() + ".part");
  std::string why;
  if (!savePngRgb(temporary, rgb, &why)) {
    std::filesystem::remove(temporary, ec);
    error = "cannot write " + file.string() + ": " + why;
    return false;
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    // A second code keeps the rename's error in ec for the message below.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    error = "cannot write " + file.string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace engine
