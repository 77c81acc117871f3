/*
 * Writes a caught failure to the error log, with its function before the exception.
 */
#include "game/ads/caught_failures.h"

#include "engine/log/log.h"

namespace game {

void handOverCaughtFailure(const std::string& exception, const std::string& function) {
  engine::log().error("caught failure in " + function + ": " + exception);
}

}  // namespace game
