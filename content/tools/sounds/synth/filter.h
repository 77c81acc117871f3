#pragma once
// Simple filters: a one-pole low/high pass for gentle tone shaping and a
// state-variable filter whose cutoff can sweep per sample.

namespace sounds {

class OnePoleLowPass {
 public:
  explicit OnePoleLowPass(double cutoff_hz);
  void set_cutoff(double cutoff_hz);
  float process(float input);

 private:
  double coefficient_ = 1.0;
  double state_ = 0.0;
};

class OnePoleHighPass {
 public:
  explicit OnePoleHighPass(double cutoff_hz) : low_(cutoff_hz) {}
  float process(float input) { return input - low_.process(input); }

 private:
  OnePoleLowPass low_;
};

enum class FilterMode { LowPass, BandPass, HighPass };

// Trapezoidal state-variable filter: stable for any cutoff and fast sweeps.
class StateVariableFilter {
 public:
  StateVariableFilter(FilterMode mode, double cutoff_hz, double resonance_q = 0.707);
  void set(double cutoff_hz, double resonance_q);
  void set_cutoff(double cutoff_hz) { set(cutoff_hz, q_); }
  float process(float input);

 private:
  FilterMode mode_;
  double q_ = 0.707;
  double k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
  double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace sounds
