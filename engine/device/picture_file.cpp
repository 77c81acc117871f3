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
  // savePngRgb replaces the file safely (safe_files.h).
  std::string why;
  if (!savePngRgb(file, rgb, &why)) {
    error = "cannot write " + file.string() + ": " + why;
    return false;
  }
  return true;
}

}  // namespace engine
