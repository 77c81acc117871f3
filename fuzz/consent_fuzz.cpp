// The consent file's reader on any text: only JsonFileError may come out of the
// parse, and the stored answer is one of the four statuses.
#include <cstdint>
#include <string>

#include "engine/log/log.h"
#include "engine/prefs/data_file.h"
#include "engine/scene/json_file.h"
#include "services/ads/consent_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::log().setEcho(false), engine::log().setHistoryLimit(64), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const auto doc = engine::parseJsonText(text, {engine::kDataFileMaxDepth, engine::kDataFileMaxBytes, true});
    const services::StoredConsent stored = services::readStoredConsent(doc, "consent.json");
    const int status = static_cast<int>(stored.status);
    if (status < 0 || status > 3) __builtin_trap();
  } catch (const engine::JsonFileError&) {
  }
  return 0;
}
