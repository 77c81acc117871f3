#pragma once
#include <filesystem>

namespace engine {

// Where the browser build finds DejaVu Sans: the page packs the two fonts into
// /fonts; under Node the system's fonts folder is used as it is.
inline std::filesystem::path webFontDir() {
  std::error_code ec;
  if (std::filesystem::exists("/fonts/DejaVuSans.ttf", ec)) return "/fonts";
  return "/usr/share/fonts/truetype/dejavu";
}

}  // namespace engine
