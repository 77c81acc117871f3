/*
 * Lays notes into a buffer whose length is fixed at construction, turning beats into sample
 * positions through the tempo.
 */
#include "library/loop_track.h"

#include <algorithm>
#include <cmath>

#include "synth/mastering.h"

namespace sounds {

LoopTrack::LoopTrack(double beats_per_minute, int beats) : bpm_(beats_per_minute) {
  // position() reads bpm_, so the tempo must be set first.
  mix_.assign(position(beats), 0.0f);
}

std::size_t LoopTrack::position(double beat) const {
  return static_cast<std::size_t>(std::lround(beat * beat_seconds() * kSampleRate));
}

void LoopTrack::add(Samples note, double beat, float gain) {
  const std::size_t start = position(beat);
  // Leaving here also keeps the subtraction below from wrapping around.
  if (start >= mix_.size()) return;
  const std::size_t room = mix_.size() - start;
  if (note.size() > room) {
    note.resize(room);
    fade_edges(note, 0.0, std::min(0.04, seconds_of(note)));
  }
  mix_into(mix_, note, start, gain);
}

}  // namespace sounds
