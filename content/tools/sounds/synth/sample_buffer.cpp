/*
 * Converts between seconds and sample counts, and layers one buffer onto another.
 */
#include "synth/sample_buffer.h"

#include <cmath>

namespace sounds {

std::size_t samples_for(double seconds) {
  if (seconds <= 0.0) return 0;
  // Rounds to the nearest sample: 0.011 s is 485.1, giving 485.
  return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

double seconds_of(const Samples& samples) {
  return static_cast<double>(samples.size()) / kSampleRate;
}

void mix_into(Samples& target, const Samples& source, std::size_t offset, float gain) {
  // Any gap between the old end and `offset` becomes silence.
  if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
  for (std::size_t i = 0; i < source.size(); ++i) target[offset + i] += gain * source[i];
}

}  // namespace sounds
