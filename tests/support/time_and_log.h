#pragma once
// Small helpers for tests that set the device clock and read the log.
#include <stdexcept>
#include <string>

#include "engine/device/date_time.h"
#include "engine/log/log.h"

namespace testing_support {

// An ISO date and time ("2026-12-18T02:51:44", optional fraction and offset).
inline engine::LocalDateTime at(const char* iso) {
  auto t = engine::parseIsoDateTime(iso);
  if (!t) throw std::runtime_error(std::string("bad time ") + iso);
  return *t;
}

// A log line containing `text` since the history was last cleared.
inline bool logged(const std::string& text) {
  for (const auto& m : engine::log().history())
    if (m.text.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace testing_support
