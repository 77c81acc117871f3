#pragma once
// Final touches applied to every sound before it is written.

#include "synth/sample_buffer.h"

namespace sounds {

inline constexpr double kEffectPeakDb = -3.0;
inline constexpr double kMusicPeakDb = -9.0;

double peak_of(const Samples& samples);
void normalize_peak(Samples& samples, double peak_dbfs);
// Smooth fade-in and fade-out over the given times.
void fade_edges(Samples& samples, double fade_in_seconds, double fade_out_seconds);
// Gentle tanh saturation on the peak-normalized signal: rounds off the few
// drum peaks so the mix can sit louder without audible distortion.
void soft_limit(Samples& samples, double drive);
// Removes sub-audible rumble and offset that would waste headroom.
void remove_rumble(Samples& samples);

// One-shot effects: rumble removed, edges faded, peak at `peak_dbfs`.
void finish_effect(Samples& samples, double peak_dbfs = kEffectPeakDb);
// Music loops: level only (no fades or filters), so the loop stays seamless.
void finish_loop(Samples& samples);

}  // namespace sounds
