#pragma once
// The one clock of the runtime. Time is kept in integer microseconds so runs repeat
// exactly; the global time scale is applied in one place, advance().
#include <cstdint>
#include <type_traits>

namespace engine {

class Clock {
 public:
  static constexpr std::int64_t kFixedStepsPerSecond = 60;

  // Advances one frame by `realMicros` of the device's time. While the app runs,
  // its real time moves as much and scaled time by realMicros * timeScale; while
  // it is covered (an advert over it), both stand still and only the device's
  // time moves on.
  void advance(std::int64_t realMicros, bool appRuns = true);
  // The real duration of headless frame number `frameCount()`: 1/60 s, distributed
  // so that every 60 frames make exactly one second. Worked out once a frame, as the
  // headless frame and the runtime's recording check both ask for it.
  std::int64_t nextFixedStepMicros() const { return nextFixedStep_; }

  // Negative and NaN scales stop time; the top is bounded so scaled time cannot overflow.
  void setTimeScale(float scale) {
    timeScale_ = !(scale > 0) ? 0 : (scale > kMaxTimeScale ? kMaxTimeScale : scale);
    ++timeScaleWrites_;
  }
  static constexpr float kMaxTimeScale = 1e6f;
  float timeScale() const { return timeScale_; }
  // Counts every write of the scale, so a writer can tell whether the scale it set
  // is still its own (the last writer wins).
  std::uint64_t timeScaleWrites() const { return timeScaleWrites_; }

  std::int64_t scaledMicros() const { return scaled_; }
  std::int64_t realMicros() const { return real_; }
  float time() const { return static_cast<float>(static_cast<double>(scaled_) * 1e-6); }
  float realtimeSinceStartup() const { return static_cast<float>(static_cast<double>(real_) * 1e-6); }
  float deltaTime() const { return static_cast<float>(static_cast<double>(frameScaled_) * 1e-6); }
  float unscaledDeltaTime() const { return static_cast<float>(static_cast<double>(frameReal_) * 1e-6); }
  std::uint64_t frameCount() const { return frames_; }
  // The device's own time: it runs on while the app is covered (what the platform's
  // views and services that outlive a covered app measure).
  std::int64_t deviceMicros() const { return device_; }
  float deviceDeltaTime() const { return static_cast<float>(static_cast<double>(frameDevice_) * 1e-6); }

 private:
  std::int64_t real_ = 0, scaled_ = 0, frameReal_ = 0, frameScaled_ = 0;
  std::int64_t device_ = 0, frameDevice_ = 0;
  double scaledRemainder_ = 0;  // sub-microsecond carry so slow motion does not drift
  float timeScale_ = 1;
  std::uint64_t timeScaleWrites_ = 0;
  std::uint64_t frames_ = 0;
  static constexpr std::int64_t fixedStepAfter(std::uint64_t frames) {
    const auto n = static_cast<std::int64_t>(frames);
    return (n + 1) * 1'000'000 / kFixedStepsPerSecond - n * 1'000'000 / kFixedStepsPerSecond;
  }
  std::int64_t nextFixedStep_ = fixedStepAfter(0);
};

// Saturating: NaN is 0, and huge or infinite spans stop at about 73,000 years
// either way, so adding one to a clock reading cannot overflow.
inline std::int64_t secondsToMicros(double s) {
  constexpr double kLimit = 2.3e18;  // below INT64_MAX / 4 microseconds
  if (!(s == s)) return 0;
  const double micros = s * 1e6;
  if (micros >= kLimit) return static_cast<std::int64_t>(kLimit);
  if (micros <= -kLimit) return -static_cast<std::int64_t>(kLimit);
  return static_cast<std::int64_t>(micros + (s >= 0 ? 0.5 : -0.5));
}
// For float seconds, without an implicit promotion at each call (and without
// making an int argument ambiguous).
template <class F, std::enable_if_t<std::is_same_v<F, float>, int> = 0>
std::int64_t secondsToMicros(F s) {
  return secondsToMicros(static_cast<double>(s));
}

}  // namespace engine
