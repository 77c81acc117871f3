// The consent file's reader on any text: only JsonFileError may come out of the
// parse, and the stored answer is one of the four statuses.
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "services/ads/consent_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  try {
    const auto doc = fuzz::parseDataFileInput(data, size);
    const services::StoredConsent stored = services::readStoredConsent(doc, "consent.json");
    const int status = static_cast<int>(stored.status);
    if (status < 0 || status > 3) __builtin_trap();
  } catch (const engine::JsonFileError&) {
  }
  return 0;
}
