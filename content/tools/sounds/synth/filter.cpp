/*
 * Filters audio one sample at a time, with each object carrying its state from call to call.
 * Samples must therefore be fed in order, and separate signals need separate objects. Changing the
 * cutoff replaces coefficients but keeps that state, which lets a sweep run without restarting the
 * filter.
 */
#include "synth/filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/sample_buffer.h"

namespace sounds {
namespace {

// The upper limit is 19845 Hz, below half the sample rate, where the tangent in set() would blow
// up.
double safe_cutoff(double cutoff_hz) { return std::clamp(cutoff_hz, 10.0, 0.45 * kSampleRate); }

}  // namespace

OnePoleLowPass::OnePoleLowPass(double cutoff_hz) { set_cutoff(cutoff_hz); }

void OnePoleLowPass::set_cutoff(double cutoff_hz) {
  coefficient_ = 1.0 - std::exp(-2.0 * std::numbers::pi * safe_cutoff(cutoff_hz) / kSampleRate);
}

float OnePoleLowPass::process(float input) {
  state_ += coefficient_ * (static_cast<double>(input) - state_);
  return static_cast<float>(state_);
}

StateVariableFilter::StateVariableFilter(FilterMode mode, double cutoff_hz, double resonance_q)
    : mode_(mode) {
  set(cutoff_hz, resonance_q);
}

void StateVariableFilter::set(double cutoff_hz, double resonance_q) {
  // The floor keeps k_ finite, at most 10.
  q_ = std::max(resonance_q, 0.1);
  const double g = std::tan(std::numbers::pi * safe_cutoff(cutoff_hz) / kSampleRate);
  k_ = 1.0 / q_;
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

float StateVariableFilter::process(float input) {
  const double v0 = static_cast<double>(input);
  const double v3 = v0 - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  // Both integrator states must advance in every mode, since the next sample depends on them.
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  switch (mode_) {
    case FilterMode::LowPass: return static_cast<float>(v2);
    case FilterMode::BandPass: return static_cast<float>(v1);
    // High pass is what remains of the input after the band and low parts are taken out.
    case FilterMode::HighPass: return static_cast<float>(v0 - k_ * v1 - v2);
  }
  return 0.0f;
}

}  // namespace sounds
