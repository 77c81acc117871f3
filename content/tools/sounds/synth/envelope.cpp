/*
 * Computes note loudness as pure functions of time, so callers may ask for any instant in any
 * order. Both shapes share a sine-squared rise whose slope is zero at either end.
 */
#include "synth/envelope.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {
namespace {

double smooth_rise(double x) {
  const double s = std::sin(0.5 * std::numbers::pi * std::clamp(x, 0.0, 1.0));
  return s * s;
}

}  // namespace

double Adsr::level(double t, double held) const {
  if (t < 0.0) return 0.0;
  // Gives the level as if the key were still down. Release scales its value at `held`, so a note
  // let go mid-attack falls from where it was: attack 0.1 and held 0.05 release from 0.5, without
  // a jump.
  const auto before_release = [this](double time) {
    // The floor avoids dividing by zero when a stage is set to 0.
    const double a = std::max(attack, 1e-4);
    if (time < a) return smooth_rise(time / a);
    const double x = std::min((time - a) / std::max(decay, 1e-4), 1.0);
    const double fall = (1.0 - x) * (1.0 - x) * (1.0 - x);
    return sustain + (1.0 - sustain) * fall;
  };
  if (t < held) return before_release(t);
  const double r = std::max(release, 1e-4);
  const double x = (t - held) / r;
  if (x >= 1.0) return 0.0;
  return before_release(held) * (1.0 - smooth_rise(x));
}

double strike_envelope(double t, double attack, double length, double sharpness) {
  if (t < 0.0 || t >= length) return 0.0;
  if (t < attack) return smooth_rise(t / attack);
  const double x = (t - attack) / std::max(length - attack, 1e-4);
  // The (1 - x)^2 factor pulls the exponential tail down to zero at the end.
  return std::exp(-sharpness * x) * (1.0 - x) * (1.0 - x);
}

}  // namespace sounds
