#pragma once
// Names of the picture files, from the moment of the capture (local wall time).
#include <string>

#include "engine/device/date_time.h"

namespace game {

inline constexpr const char* kSharePictureFolder = "Palvenor";
inline constexpr const char* kSharePicturePrefix = "TempImages";

// Year, month, day, "_", hour, minute, second as numbers without leading zeros:
// 2026-12-18 02:51:44 -> "20261218_25144".
std::string fileNameByDate(const engine::LocalDateTime& at);
// "<product> Captures".
std::string galleryAlbum(const std::string& productName);
// "<product>_Capture{0}_2026-12-18_02-51-44.png": the "{0}" stays for the gallery
// saver, which fills it so that no picture replaces another.
std::string galleryFileName(const std::string& productName, const engine::LocalDateTime& at);

}  // namespace game
