/*
 * Renders white noise through a state-variable filter and then a strike envelope, sample by
 * sample, with the generator and filter created afresh for each burst.
 */
#include <cmath>

#include "synth/noise.h"
#include "synth/voices.h"

namespace sounds {

Samples noise_burst(const NoiseBurst& burst) {
  const std::size_t count = samples_for(burst.length);
  Samples out(count, 0.0f);
  Noise noise(burst.seed);
  StateVariableFilter filter(burst.mode, burst.cutoff_start, burst.q);
  // A fixed cutoff skips recomputing the filter coefficients for every sample.
  const bool sweeps = burst.cutoff_start != burst.cutoff_end;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    if (sweeps) {
      const double x = t / burst.length;
      // The sweep moves by equal ratios: from 2200 to 1600 Hz the halfway point is about 1876 Hz,
      // not 1900.
      filter.set_cutoff(burst.cutoff_start * std::pow(burst.cutoff_end / burst.cutoff_start, x));
    }
    const double level = strike_envelope(t, burst.attack, burst.length, burst.sharpness);
    out[i] = static_cast<float>(static_cast<double>(filter.process(noise.next())) * level);
  }
  return out;
}

}  // namespace sounds
