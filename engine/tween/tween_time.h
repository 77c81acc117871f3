#pragma once
// Tween and animation times are kept in whole microseconds, as the clock counts,
// so a 1 s tween ends on exactly the 60th fixed frame instead of drifting with
// float sums.
#include <algorithm>
#include <cstdint>

#include "engine/core/clock.h"

namespace engine {

// Seconds from data or code to microseconds: NaN and negatives give 0, huge values
// are capped (about 30 years) so the conversion cannot overflow.
inline std::int64_t tweenMicros(float seconds) {
  if (!(seconds > 0.0f)) return 0;
  return secondsToMicros(seconds > 1e9f ? 1e9 : static_cast<double>(seconds));
}

// 1 / duration (0 for no duration), worked out once per tween: a multiply per
// step is far quicker than a divide, which a step of many tweens would wait on.
inline double tweenReciprocal(std::int64_t duration) {
  return duration > 0 ? 1.0 / static_cast<double>(duration) : 0.0;
}

// elapsed / duration as a float in [0, 1]. The end is decided on whole
// microseconds, so it comes on the exact frame.
inline float tweenProgress(std::int64_t elapsed, std::int64_t duration, double reciprocal) {
  if (duration <= 0 || elapsed >= duration) return 1.0f;
  if (elapsed <= 0) return 0.0f;
  return std::min(1.0f, static_cast<float>(static_cast<double>(elapsed) * reciprocal));
}
inline float tweenProgress(std::int64_t elapsed, std::int64_t duration) {
  return tweenProgress(elapsed, duration, tweenReciprocal(duration));
}

}  // namespace engine
