#pragma once
// Phase-accumulating oscillator. Saw and square are band-limited (polyBLEP)
// so bright notes do not alias into harsh whistles.

namespace sounds {

enum class Waveform { Sine, Triangle, Saw, Square };

class Oscillator {
 public:
  explicit Oscillator(Waveform waveform, double frequency_hz = 440.0, double start_phase = 0.0);

  void set_frequency(double frequency_hz);
  // Returns the current sample and advances one sample.
  float next();

 private:
  Waveform waveform_;
  double phase_;      // 0..1
  double increment_;  // cycles per sample
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double note_hz(double midi_note);

}  // namespace sounds
