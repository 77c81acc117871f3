#pragma once
// Mono float sample buffers at the fixed output rate, and ways to mix them.

#include <cstddef>
#include <vector>

namespace sounds {

inline constexpr int kSampleRate = 44100;
using Samples = std::vector<float>;

std::size_t samples_for(double seconds);
double seconds_of(const Samples& samples);

// Adds `gain * source` into `target` from `offset`, growing `target` as needed.
void mix_into(Samples& target, const Samples& source, std::size_t offset, float gain = 1.0f);

}  // namespace sounds
