/*
 * Runs analytics calls so that their exceptions end up in the log instead of in the caller, and
 * builds the longer log text with a readable type name.
 */
#include "game/analytics/analytics_guard.h"

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <cxxabi.h>

#include "engine/log/log.h"

namespace game {

std::string fullDescription(const std::exception& e) {
  const char* mangled = typeid(e).name();
  int status = 0;
  // __cxa_demangle returns a malloc buffer, hence std::free as the deleter; if it fails, the
  // mangled name is used instead.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return std::string(status == 0 && readable ? readable.get() : mangled) + ": " + e.what();
}

void guardedAnalyticsCall(const std::function<void()>& call, FailureText text) {
  try {
    call();
  } catch (const std::exception& e) {
    engine::log().info(text == FailureText::FullDescription ? fullDescription(e) : std::string(e.what()));
  } catch (...) {
    engine::log().info("unknown analytics failure");
  }
}

}  // namespace game
