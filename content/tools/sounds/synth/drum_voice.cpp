/*
 * Builds percussion by three routes: the kick is a sine with falling pitch, the hat and shaker are
 * single filtered noise bursts, and the snare and clap layer several parts with mix_into. Noise
 * parts take their seed from the caller, so equal arguments give identical samples. Layering can
 * lengthen a buffer, which makes the result as long as its last-ending part.
 */
#include <cmath>
#include <numbers>

#include "synth/voices.h"

namespace sounds {

Samples kick_drum(double length) {
  const std::size_t count = samples_for(length);
  Samples out(count, 0.0f);
  double phase = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Pitch falls quickly from a soft thump to a low boom.
    const double frequency = 48.0 + 110.0 * std::exp(-t / 0.035);
    // Phase is accumulated in cycles because the pitch moves; sin(2*pi*f*t) with a changing f
    // would bend the pitch wrongly. Frequency starts at 158 Hz and is about 88 Hz after 0.035 s.
    phase += frequency / kSampleRate;
    out[i] = static_cast<float>(strike_envelope(t, 0.003, length, 4.0) * std::sin(2.0 * std::numbers::pi * phase));
  }
  return out;
}

Samples snare_drum(std::uint32_t seed, double length) {
  Samples out = noise_burst({.length = length, .attack = 0.001, .sharpness = 7.0,
                             .mode = FilterMode::BandPass, .cutoff_start = 2200.0,
                             .cutoff_end = 1600.0, .q = 0.7, .seed = seed});
  // The body lasts held plus release, 0.06 s, so it colours only the onset of a default 0.2 s
  // snare. With no glide time given, the drop to 160 Hz spans the 0.01 s hold.
  Samples body = tone({.waveform = Waveform::Sine, .frequency = 200.0, .held = 0.01,
                       .envelope = {.attack = 0.001, .decay = 0.06, .sustain = 0.0, .release = 0.05},
                       .end_frequency = 160.0});
  mix_into(out, body, 0, 0.6f);
  return out;
}

Samples hand_clap(std::uint32_t seed) {
  // A few quick flams and a short tail read as hands rather than a drum.
  Samples out;
  // Flams last 0.02 s but start about 0.011 s apart, so neighbours overlap.
  const double offsets[] = {0.0, 0.011, 0.022};
  for (std::size_t i = 0; i < 3; ++i) {
    // Each flam gets its own seed; a shared one would repeat the same noise and sound like an
    // echo.
    Samples flam = noise_burst({.length = 0.02, .attack = 0.001, .sharpness = 4.0,
                                .mode = FilterMode::BandPass, .cutoff_start = 1300.0,
                                .cutoff_end = 1300.0, .q = 1.2,
                                .seed = seed + static_cast<std::uint32_t>(i)});
    mix_into(out, flam, samples_for(offsets[i]), 0.8f);
  }
  Samples tail = noise_burst({.length = 0.16, .attack = 0.001, .sharpness = 5.0,
                              .mode = FilterMode::BandPass, .cutoff_start = 1200.0,
                              .cutoff_end = 1000.0, .q = 1.0, .seed = seed + 7});
  // The tail sets the total length: 0.03 + 0.16 = 0.19 s.
  mix_into(out, tail, samples_for(0.03), 1.0f);
  return out;
}

Samples closed_hat(std::uint32_t seed, double length) {
  return noise_burst({.length = length, .attack = 0.001, .sharpness = 5.0,
                      .mode = FilterMode::HighPass, .cutoff_start = 7000.0,
                      .cutoff_end = 7000.0, .q = 0.7, .seed = seed});
}

Samples shaker(std::uint32_t seed) {
  // The attack takes 0.025 s of the 0.09 s, giving a swell instead of a hit.
  return noise_burst({.length = 0.09, .attack = 0.025, .sharpness = 3.0,
                      .mode = FilterMode::BandPass, .cutoff_start = 6500.0,
                      .cutoff_end = 6500.0, .q = 1.2, .seed = seed});
}

}  // namespace sounds
