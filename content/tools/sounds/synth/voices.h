#pragma once
// Instrument notes built from the oscillator, envelope, filter and noise
// blocks. Each call renders one complete note that starts and ends silent.

#include <cstdint>

#include "synth/envelope.h"
#include "synth/filter.h"
#include "synth/oscillator.h"
#include "synth/sample_buffer.h"

namespace sounds {

// Subtractive note: oscillator -> low pass -> ADSR, with optional glide,
// vibrato and a detuned second oscillator for width.
struct ToneNote {
  Waveform waveform = Waveform::Sine;
  double frequency = 440.0;
  double held = 0.2;             // seconds until release
  Adsr envelope{};
  double end_frequency = 0.0;    // glide target; 0 keeps the pitch
  double glide_seconds = 0.0;    // 0 glides over the whole held time
  double cutoff = 12000.0;       // low-pass cutoff at zero envelope level
  double cutoff_follow = 0.0;    // extra cutoff in Hz at full envelope level
  double vibrato_hz = 0.0;
  double vibrato_cents = 0.0;
  double detune_cents = 0.0;     // non-zero adds a second oscillator
};
Samples tone(const ToneNote& note);

// Frequency-modulated bell: an inharmonic `ratio` gives struck-metal colour,
// the modulation `index` fades so the note mellows as it rings.
struct BellNote {
  double frequency = 880.0;
  double length = 1.0;
  double ratio = 3.5;
  double index = 2.0;
  double sharpness = 5.0;
};
Samples bell(const BellNote& note);

// Glockenspiel-like additive chime: a few inharmonic partials, higher ones
// dying sooner.
Samples chime(double frequency, double length, double sharpness = 4.0);

// Soft wooden mallet (fundamental plus a quickly fading fourth harmonic).
Samples mallet(double frequency, double length);

// Plucked string (Karplus-Strong). `brightness` 0..1 sets how long the
// upper harmonics ring.
Samples pluck(double frequency, double length, std::uint32_t seed, double brightness = 0.5);

// Filtered noise with a struck envelope; the cutoff sweeps from start to end.
struct NoiseBurst {
  double length = 0.1;
  double attack = 0.002;
  double sharpness = 6.0;
  FilterMode mode = FilterMode::BandPass;
  double cutoff_start = 2000.0;
  double cutoff_end = 2000.0;
  double q = 1.0;
  std::uint32_t seed = 1;
};
Samples noise_burst(const NoiseBurst& burst);

// Light drum kit from synthesized noise and sines.
Samples kick_drum(double length = 0.32);
Samples snare_drum(std::uint32_t seed, double length = 0.2);
Samples hand_clap(std::uint32_t seed);
Samples closed_hat(std::uint32_t seed, double length = 0.05);
Samples shaker(std::uint32_t seed);

}  // namespace sounds
