#pragma once
// Reusable musical gestures shared by several sounds.

#include <cstdint>
#include <functional>
#include <vector>

#include "synth/sample_buffer.h"

namespace sounds {

// Renders one note at a frequency in Hz.
using Voice = std::function<Samples(double frequency)>;

// Notes (MIDI numbers) struck one after another every `step` seconds.
Samples arpeggio(const std::vector<double>& midi_notes, double step, const Voice& voice);

// Several notes struck together.
Samples chord(const std::vector<double>& midi_notes, const Voice& voice);

// Random high chime pings from a major pentatonic scale, thinning out over
// `length` seconds.
Samples sparkle(std::uint32_t seed, double length, int pings, double lowest_midi);

}  // namespace sounds
