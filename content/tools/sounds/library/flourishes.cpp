/*
 * Builds phrases by rendering single notes and mixing them into one buffer at sample offsets. The
 * arpeggio and chord take their instrument as a Voice. The sparkle picks its own chimes from a
 * seeded generator, so its seed decides the pattern.
 */
#include "library/flourishes.h"

#include <algorithm>
#include <array>

#include "synth/noise.h"
#include "synth/oscillator.h"
#include "synth/voices.h"

namespace sounds {

Samples arpeggio(const std::vector<double>& midi_notes, double step, const Voice& voice) {
  Samples out;
  for (std::size_t i = 0; i < midi_notes.size(); ++i) {
    mix_into(out, voice(note_hz(midi_notes[i])), samples_for(step * static_cast<double>(i)));
  }
  return out;
}

Samples chord(const std::vector<double>& midi_notes, const Voice& voice) {
  Samples out;
  // An empty list never uses this gain and returns an empty buffer.
  const auto gain = 1.0f / static_cast<float>(midi_notes.size());
  for (double note : midi_notes) mix_into(out, voice(note_hz(note)), 0, gain);
  return out;
}

Samples sparkle(std::uint32_t seed, double length, int pings, double lowest_midi) {
  static constexpr std::array<int, 10> kPentatonic{0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
  Noise random(seed);
  Samples out(samples_for(length), 0.0f);
  for (int i = 0; i < pings; ++i) {
    // Squaring the position crowds pings towards the start.
    const double x = random.uniform();
    // An x of 0.5 gives 0.175 of the length, and no ping starts past 0.7 of it.
    const double start = x * x * length * 0.7;
    const double ring = std::min(0.35, length - start);
    // Needs uniform() to stay below 1, as 1 would index past the ten entries.
    const auto step = static_cast<std::size_t>(random.uniform() * kPentatonic.size());
    const double pitch = lowest_midi + kPentatonic[step];
    const auto gain = static_cast<float>(0.5 * (1.0 - 0.6 * start / length));
    mix_into(out, chime(note_hz(pitch), ring, 6.0), samples_for(start), gain);
  }
  out.resize(samples_for(length));
  return out;
}

}  // namespace sounds
