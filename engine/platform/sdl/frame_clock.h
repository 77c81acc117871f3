#pragma once
// Frame timing of the window: how much real time each frame tells the runtime,
// and how long to sleep so frames come at 60 per second when presenting does
// not wait for the display by itself.
#include <chrono>
#include <cstdint>

namespace engine {

class FrameClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  static constexpr std::int64_t kFrameMicros = 16667;
  // A longer frame counts as this long. After a stall (a window being dragged, a
  // debugger break, a slow scene load) the game carries on from where it was
  // instead of leaping ahead: tweens and timers do not all end in one frame.
  static constexpr std::int64_t kMaxFrameMicros = 100000;

  // Real microseconds since the previous tick, capped; the first tick is one frame.
  std::int64_t tick(TimePoint now);

 private:
  bool started_ = false;
  TimePoint last_{};
};

class FramePacer {
 public:
  // How long to sleep after a frame that began at `frameStart` and is done at `now`.
  static std::chrono::microseconds remaining(FrameClock::TimePoint frameStart, FrameClock::TimePoint now);
  // Sleeps that long (nothing when the frame took a full period already, as with a working vsync).
  static void waitAfter(FrameClock::TimePoint frameStart);
};

}  // namespace engine
