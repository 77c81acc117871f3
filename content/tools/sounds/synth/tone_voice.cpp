/*
 * Renders a subtractive note in one pass: each sample gets its pitch from glide and vibrato, then
 * runs through one or two oscillators, the low pass and the envelope. Oscillator phase and filter
 * memory carry across the loop, so samples must be made in order.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/voices.h"

namespace sounds {

Samples tone(const ToneNote& note) {
  const std::size_t count = samples_for(note.envelope.length(note.held));
  Samples out(count, 0.0f);
  Oscillator main_osc(note.waveform, note.frequency);
  // Starting at another phase keeps the two oscillators from lining up at the note's start.
  Oscillator wide_osc(note.waveform, note.frequency, 0.37);
  StateVariableFilter low_pass(FilterMode::LowPass, note.cutoff, 0.8);
  const bool glides = note.end_frequency > 0.0;
  const double glide_time = note.glide_seconds > 0.0 ? note.glide_seconds : note.held;
  const double detune = std::pow(2.0, note.detune_cents / 1200.0);

  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double frequency = note.frequency;
    if (glides) {
      // Exponential glide sounds even across octaves.
      const double x = std::min(t / glide_time, 1.0);
      // Going from 400 to 100 Hz passes 200 Hz halfway. Once x reaches 1 the target pitch holds,
      // through the release too.
      frequency = note.frequency * std::pow(note.end_frequency / note.frequency, x);
    }
    if (note.vibrato_cents > 0.0) {
      // Vibrato eases in so the note start stays clean.
      const double depth = note.vibrato_cents * std::min(t / 0.15, 1.0);
      frequency *= std::pow(2.0, depth * std::sin(2.0 * std::numbers::pi * note.vibrato_hz * t) / 1200.0);
    }
    main_osc.set_frequency(frequency);
    float sample = main_osc.next();
    if (note.detune_cents != 0.0) {
      wide_osc.set_frequency(frequency * detune);
      // Halving the sum keeps two oscillators within the range of one.
      sample = 0.5f * (sample + wide_osc.next());
    }
    const double level = note.envelope.level(t, note.held);
    // Brightness tracks loudness: cutoff 800 with follow 2000 gives 1800 Hz at level 0.5.
    if (note.cutoff_follow != 0.0) low_pass.set_cutoff(note.cutoff + note.cutoff_follow * level);
    out[i] = static_cast<float>(static_cast<double>(low_pass.process(sample)) * level);
  }
  return out;
}

}  // namespace sounds
