#pragma once
// What the data-file fuzz targets share: a log that neither prints nor grows, and
// the input read as the game reads a data-folder file (its depth and size limits).
#include <cstdint>
#include <string>

#include "engine/log/log.h"
#include "engine/prefs/data_file.h"
#include "engine/scene/json_file.h"

namespace fuzz {

inline void quietLog() {
  static const bool quiet = (engine::log().setEcho(false), engine::log().setHistoryLimit(64), true);
  (void)quiet;
}

// Throws engine::JsonFileError for text the game's reader refuses.
inline nlohmann::json parseDataFileInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  return engine::parseJsonText(text, {engine::kDataFileMaxDepth, engine::kDataFileMaxBytes, true});
}

}  // namespace fuzz
