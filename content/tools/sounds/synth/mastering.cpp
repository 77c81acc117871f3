/*
 * Adjusts finished buffers in place: level, edge fades, saturation and removal of very low
 * frequencies. finish_effect chains these for one-shots, while finish_loop changes gain alone.
 */
#include "synth/mastering.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/filter.h"

namespace sounds {

double peak_of(const Samples& samples) {
  float peak = 0.0f;
  for (float sample : samples) peak = std::max(peak, std::fabs(sample));
  return static_cast<double>(peak);
}

void normalize_peak(Samples& samples, double peak_dbfs) {
  const double peak = peak_of(samples);
  // A silent or empty buffer has no peak to divide by, so it stays unchanged.
  if (peak <= 0.0) return;
  // For example, -3 dB is about 0.708, so a buffer peaking at 0.5 gets a gain of about 1.416.
  const auto gain = static_cast<float>(std::pow(10.0, peak_dbfs / 20.0) / peak);
  for (float& sample : samples) sample *= gain;
}

void fade_edges(Samples& samples, double fade_in_seconds, double fade_out_seconds) {
  const std::size_t count = samples.size();
  const auto fade = [](std::size_t i, std::size_t length) {
    const double s = std::sin(0.5 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(length));
    return static_cast<float>(s * s);
  };
  const std::size_t in = std::min(samples_for(fade_in_seconds), count);
  for (std::size_t i = 0; i < in; ++i) samples[i] *= fade(i, in);
  const std::size_t out = std::min(samples_for(fade_out_seconds), count);
  // The last sample lands on zero.
  for (std::size_t i = 0; i < out; ++i) samples[count - 1 - i] *= fade(i, out);
}

void soft_limit(Samples& samples, double drive) {
  // Normalizing first makes `drive` act the same at any input level. The new peak is tanh(drive),
  // about 0.905 for a drive of 1.5.
  normalize_peak(samples, 0.0);
  for (float& sample : samples) sample = static_cast<float>(std::tanh(drive * static_cast<double>(sample)));
}

void remove_rumble(Samples& samples) {
  OnePoleHighPass high_pass(25.0);
  for (float& sample : samples) sample = high_pass.process(sample);
}

void finish_effect(Samples& samples, double peak_dbfs) {
  // Order matters: the filter can move the edges off zero, so fades follow it, and both alter the
  // peak, so normalizing comes last. Pure gain keeps the zeroed edges at zero.
  remove_rumble(samples);
  fade_edges(samples, 0.001, 0.01);
  normalize_peak(samples, peak_dbfs);
}

void finish_loop(Samples& samples) { normalize_peak(samples, kMusicPeakDb); }

}  // namespace sounds
