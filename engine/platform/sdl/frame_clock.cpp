/*
 * Measures the time from frame to frame and sleeps through what is left of a frame's period.
 */
#include "engine/platform/sdl/frame_clock.h"

#include <algorithm>
#include <thread>

namespace engine {

std::int64_t FrameClock::tick(TimePoint now) {
  if (!started_) {
    started_ = true;
    last_ = now;
    return kFrameMicros;
  }
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now - last_).count();
  // The true time is kept even when the result is capped, so a 250 ms stall yields 100000 once and
  // the rest is never made up later.
  last_ = now;
  return std::clamp<std::int64_t>(micros, 0, kMaxFrameMicros);
}

std::chrono::microseconds FramePacer::remaining(FrameClock::TimePoint frameStart, FrameClock::TimePoint now) {
  const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
      frameStart + std::chrono::microseconds(FrameClock::kFrameMicros) - now);
  // 10000 microseconds of work leave 6667 to sleep; 20000 leave none.
  return std::max(left, std::chrono::microseconds(0));
}

void FramePacer::waitAfter(FrameClock::TimePoint frameStart) {
  const auto left = remaining(frameStart, std::chrono::steady_clock::now());
  if (left.count() > 0) std::this_thread::sleep_for(left);
}

}  // namespace engine
