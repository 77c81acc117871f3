/*
 * Renders three struck, pitched voices straight from formulas: for each sample index the code
 * works out a time, an envelope level and one or more sines. Pitch is constant within a note, so
 * phase can be computed from time instead of being accumulated. strike_envelope silences both
 * ends, and no state survives between calls. Levels are left raw, so summed partials can pass 1.0.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "synth/voices.h"

namespace sounds {

Samples bell(const BellNote& note) {
  const std::size_t count = samples_for(note.length);
  Samples out(count, 0.0f);
  const double two_pi = 2.0 * std::numbers::pi;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double level = strike_envelope(t, 0.002, note.length, note.sharpness);
    // Modulation depth falls to e^-3, about 5 percent, over the note: an index of 2.0 ends near
    // 0.1, almost a plain sine.
    const double index = note.index * std::exp(-3.0 * t / note.length);
    const double modulator = std::sin(two_pi * note.frequency * note.ratio * t);
    out[i] = static_cast<float>(level * std::sin(two_pi * note.frequency * t + index * modulator));
  }
  return out;
}

Samples chime(double frequency, double length, double sharpness) {
  struct Partial {
    double ratio, gain, decay_scale;
  };
  // decay_scale multiplies the caller's sharpness: at sharpness 4.0 the fundamental uses 4 and the
  // top partial 18.
  static constexpr std::array<Partial, 4> kPartials{{
      {1.0, 1.0, 1.0}, {2.76, 0.35, 1.8}, {5.40, 0.15, 3.0}, {8.93, 0.06, 4.5}}};
  const std::size_t count = samples_for(length);
  Samples out(count, 0.0f);
  for (const Partial& partial : kPartials) {
    const double f = frequency * partial.ratio;
    // At 1500 Hz the 8.93 partial would be 13395 Hz and is dropped, while the 5.40 one at 8100 Hz
    // stays.
    if (f > 12000.0) continue;  // keep the top end soft
    const double step = 2.0 * std::numbers::pi * f / kSampleRate;
    for (std::size_t i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / kSampleRate;
      const double level = strike_envelope(t, 0.0015, length, sharpness * partial.decay_scale);
      out[i] += static_cast<float>(partial.gain * level * std::sin(step * static_cast<double>(i)));
    }
  }
  return out;
}

Samples mallet(double frequency, double length) {
  const std::size_t count = samples_for(length);
  Samples out(count, 0.0f);
  const double two_pi = 2.0 * std::numbers::pi;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double body = strike_envelope(t, 0.002, length, 6.0);
    // The knock lasts at most 0.08 s, and no longer than the note itself.
    const double knock = strike_envelope(t, 0.001, std::min(length, 0.08), 4.0);
    out[i] = static_cast<float>(body * std::sin(two_pi * frequency * t) +
                                0.3 * knock * std::sin(two_pi * 4.0 * frequency * t));
  }
  return out;
}

}  // namespace sounds
