#pragma once
// A fixed-length music loop laid out in beats.

#include <vector>

#include "synth/sample_buffer.h"

namespace sounds {

class LoopTrack {
 public:
  LoopTrack(double beats_per_minute, int beats);

  double beat_seconds() const { return 60.0 / bpm_; }
  // Mixes `note` in at `beat`. A note that would run past the loop end is
  // cut there with a short fade, so the loop point itself stays silent and
  // the seam never clicks.
  void add(Samples note, double beat, float gain = 1.0f);
  Samples take() { return std::move(mix_); }

 private:
  std::size_t position(double beat) const;

  double bpm_;
  Samples mix_;
};

// One bar of music: chord tones and bass root as MIDI notes.
struct Bar {
  std::vector<double> chord;
  double bass;
};

}  // namespace sounds
