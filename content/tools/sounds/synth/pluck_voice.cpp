#include <algorithm>
#include <cmath>

#include "synth/noise.h"
#include "synth/voices.h"

namespace sounds {

Samples pluck(double frequency, double length, std::uint32_t seed, double brightness) {
  const std::size_t count = samples_for(length);
  Samples out(count, 0.0f);
  // The two-tap average delays by half a sample; subtract it to stay in tune.
  const double period = static_cast<double>(kSampleRate) / frequency - 0.5;
  const std::size_t line_size = static_cast<std::size_t>(std::ceil(period)) + 2;
  std::vector<double> line(line_size, 0.0);

  // Excite with soft (low-passed) noise for a rounder attack.
  Noise noise(seed);
  OnePoleLowPass soften(1500.0 + 6000.0 * brightness);
  for (std::size_t i = 0; i < line_size; ++i) line[i] = static_cast<double>(soften.process(noise.next()));

  const double damping = 0.990 + 0.009 * std::clamp(brightness, 0.0, 1.0);
  const auto whole = static_cast<std::size_t>(period);
  const double fraction = period - static_cast<double>(whole);
  std::size_t write = 0;
  double previous = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    // Read `period` samples back with linear interpolation.
    const std::size_t near = (write + line_size - whole) % line_size;
    const std::size_t far = (near + line_size - 1) % line_size;
    const double delayed = (1.0 - fraction) * line[near] + fraction * line[far];
    const double value = damping * 0.5 * (delayed + previous);
    previous = delayed;
    line[write] = value;
    write = (write + 1) % line_size;

    const double t = static_cast<double>(i) / kSampleRate;
    // Shape the edges so the string starts and stops without a click.
    const double edge = std::min({t / 0.002, (length - t) / 0.03, 1.0});
    out[i] = static_cast<float>(value * std::max(edge, 0.0));
  }
  return out;
}

}  // namespace sounds
