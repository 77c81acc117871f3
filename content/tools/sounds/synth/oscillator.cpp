/*
 * Produces periodic waveforms from a phase counted in cycles, and converts MIDI notes to
 * frequencies. next() reads the waveform at the current phase and then advances it, while
 * set_frequency changes only the step, so pitch can move mid-note without a jump in phase.
 */
#include "synth/oscillator.h"

#include <cmath>
#include <numbers>

#include "synth/sample_buffer.h"

namespace sounds {
namespace {

// Smooths the jump of a discontinuous waveform over one sample either side.
double poly_blep(double t, double dt) {
  // Just after the jump. At t = 0 this gives -1, so a saw reads -1 + 1 = 0, midway through its
  // drop.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  // Just before the jump, approaching +1 as the phase nears 1.
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

Oscillator::Oscillator(Waveform waveform, double frequency_hz, double start_phase)
    : waveform_(waveform), phase_(start_phase - std::floor(start_phase)), increment_(0.0) {
  set_frequency(frequency_hz);
}

void Oscillator::set_frequency(double frequency_hz) { increment_ = frequency_hz / kSampleRate; }

float Oscillator::next() {
  double value = 0.0;
  switch (waveform_) {
    case Waveform::Sine:
      value = std::sin(2.0 * std::numbers::pi * phase_);
      break;
    case Waveform::Triangle:
      // Starts at zero and rises, like the sine.
      value = phase_ < 0.25 ? 4.0 * phase_ : phase_ < 0.75 ? 2.0 - 4.0 * phase_ : 4.0 * phase_ - 4.0;
      break;
    case Waveform::Saw:
      value = 2.0 * phase_ - 1.0 - poly_blep(phase_, increment_);
      break;
    case Waveform::Square: {
      // The square also falls at half a cycle; shifting the phase by 0.5 puts that edge at zero
      // for the second correction.
      double shifted = phase_ + 0.5;
      shifted -= std::floor(shifted);
      value = (phase_ < 0.5 ? 1.0 : -1.0) + poly_blep(phase_, increment_) - poly_blep(shifted, increment_);
      break;
    }
  }
  phase_ += increment_;
  phase_ -= std::floor(phase_);
  return static_cast<float>(value);
}

// Twelve semitones double the frequency: note 81 gives 880 Hz.
double note_hz(double midi_note) { return 440.0 * std::pow(2.0, (midi_note - 69.0) / 12.0); }

}  // namespace sounds
