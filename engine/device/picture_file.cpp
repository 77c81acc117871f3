/*
 * Both public writers share one helper and differ only in the alpha flag; it makes the parent
 * folders, saves the PNG and turns a failure of either step into a message naming the path.
 */
#include "engine/device/picture_file.h"

#include <system_error>

namespace engine {

namespace {

// savePng / savePngRgb replace the file safely (safe_files.h); the folders are made here.
bool writeSafely(const std::filesystem::path& file, const Image& image, bool alpha, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Tests ec, not the return value, because create_directories also returns false when the folder
  // already exists.
  if (ec) {
    error = "cannot create " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  std::string why;
  if (!(alpha ? savePng(file, image, &why) : savePngRgb(file, image, &why))) {
    error = "cannot write " + file.string() + ": " + why;
    return false;
  }
  return true;
}

}  // namespace

bool writePictureFile(const std::filesystem::path& file, const Image& rgb, std::string& error) {
  return writeSafely(file, rgb, false, error);
}

bool writeTransparentPictureFile(const std::filesystem::path& file, const Image& rgba, std::string& error) {
  return writeSafely(file, rgba, true, error);
}

}  // namespace engine
