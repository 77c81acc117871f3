/*
 * Moves device, real and scaled time forward together, one frame per call.
 */
#include "engine/core/clock.h"

#include <cmath>

namespace engine {

void Clock::advance(std::int64_t realMicros, bool appRuns) {
  if (realMicros < 0) realMicros = 0;
  frameDevice_ = realMicros;
  device_ += realMicros;
  ++frames_;
  nextFixedStep_ = fixedStepAfter(frames_);
  if (!appRuns) {
    frameReal_ = frameScaled_ = 0;
    return;
  }
  frameReal_ = realMicros;
  // At scale 0.25, 10 microseconds give 2.5: 2 count now, and the carried 0.5 makes the next frame
  // 3.
  const double scaled = static_cast<double>(realMicros) * static_cast<double>(timeScale_) + scaledRemainder_;
  frameScaled_ = static_cast<std::int64_t>(std::floor(scaled));
  scaledRemainder_ = scaled - static_cast<double>(frameScaled_);
  real_ += frameReal_;
  scaled_ += frameScaled_;
}

}  // namespace engine
