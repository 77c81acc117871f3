#include "engine/device/picture_file.h"

#include <system_error>

namespace engine {

namespace {

bool writeSafely(const std::filesystem::path& file, const Image& image, bool alpha, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot create " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  const std::filesystem::path temporary = file.parent_path() / ("." + file.filename().string() + ".part");
  std::string why;
  if (!(alpha ? savePng(temporary, image, &why) : savePngRgb(temporary, image, &why))) {
    std::filesystem::remove(temporary, ec);
    error = "cannot write " + file.string() + ": " + why;
    return false;
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    error = "cannot write " + file.string() + ": " + ec.message();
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
