/*
 * Computes eased progress in two ways that share the same formulas. applyEase settles the ends
 * itself and leaves the inside to the switch in easeInside; easeCurve returns a plain function for
 * one ease, picked from a table of easeInside instances, and its caller must settle the ends. Ease
 * and EaseCurve have to be declared before this point, which is why easing.h includes this header
 * at its very end.
 */
#pragma once
// The easing curves themselves, inline: a tween step calls one for every running
// tween, so the call and the curve should compile into the step. Include
// engine/tween/easing.h rather than this file.
#include <cmath>
#include <cstddef>
#include <iterator>
#include <numbers>

namespace engine {

namespace ease_detail {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;              // overshoot of the back curves (about 10%)
constexpr float kBackInOut = kBack * 1.525f;   // the in-out variant's overshoot

// Four parabolas with the same steepness, each shifted to its own centre and lifted so that
// neighbours meet at 1. The second has its lowest point, 0.75, at t = 1.5/2.75. At t = 1 the last
// gives 0.015625 + 0.984375 = 1.
inline float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

inline float cube(float x) { return x * x * x; }

}  // namespace ease_detail

// The curves between their ends: t strictly between 0 and 1.
inline float easeInside(Ease ease, float t) {
  using namespace ease_detail;
  // There is no default case: a value outside the enum drops to the final return and behaves as
  // linear.
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    // The second half mirrors the first: t = 0.75 gives 1 - 0.5^2 / 2 = 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic: return cube(t);
    case Ease::OutCubic: return 1.0f - cube(1.0f - t);
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * cube(t) : 1.0f - cube(-2.0f * t + 2.0f) / 2.0f;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InBack: return (kBack + 1.0f) * cube(t) - kBack * t * t;
    case Ease::OutBack: {
      // u runs from -1 to 0. At t = 0.5 the result is about 1.088, already past the target, before
      // it settles back to 1.
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * cube(u) + kBack * u * u;
    }
    case Ease::InOutBack: {
      const float c = kBackInOut;
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((c + 1.0f) * u - c) / 2.0f;
      }
      const float u = 2.0f * t - 2.0f;
      return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
    }
    case Ease::InBounce: return 1.0f - outBounce(1.0f - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce:
      // Each half is a bounce squeezed to half size. At t = 0.25, outBounce(0.5) is 0.765625, so
      // the result is about 0.117.
      return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
    case Ease::InElastic: {
      constexpr float c = 2.0f * kPi / 3.0f;
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
    }
    case Ease::OutElastic: {
      constexpr float c = 2.0f * kPi / 3.0f;
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
    }
    case Ease::InOutElastic: {
      constexpr float c = 2.0f * kPi / 4.5f;
      const float s = std::sin((20.0f * t - 11.125f) * c);
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                      : std::pow(2.0f, -20.0f * t + 10.0f) * s / 2.0f + 1.0f;
    }
    // At t = 0 this would be 2^-10, about 0.00098, and not 0; the ends therefore have to be
    // handled outside.
    case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
  }
  return t;
}

// Returns exactly 0 and 1 at the ends, so a finished tween lands on its target without rounding
// error.
inline float applyEase(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  if (t >= 1.0f) return 1.0f;
  return easeInside(ease, t);
}

namespace ease_detail {
// easeInside with the ease fixed at compile time: the switch folds away.
template <Ease E>
float curve(float t) {
  return easeInside(E, t);
}
}  // namespace ease_detail

inline EaseCurve easeCurve(Ease ease) {
  using namespace ease_detail;
  // Indexed by the enum value, so the order must be that of Ease. The assertion below compares
  // only the length and would not notice two swapped entries; an ease added after InOutExpo must
  // be named there too.
  static constexpr EaseCurve kCurves[] = {
      curve<Ease::Linear>,
      curve<Ease::InQuad>,    curve<Ease::OutQuad>,    curve<Ease::InOutQuad>,
      curve<Ease::InCubic>,   curve<Ease::OutCubic>,   curve<Ease::InOutCubic>,
      curve<Ease::InSine>,    curve<Ease::OutSine>,    curve<Ease::InOutSine>,
      curve<Ease::InBack>,    curve<Ease::OutBack>,    curve<Ease::InOutBack>,
      curve<Ease::InBounce>,  curve<Ease::OutBounce>,  curve<Ease::InOutBounce>,
      curve<Ease::InElastic>, curve<Ease::OutElastic>, curve<Ease::InOutElastic>,
      curve<Ease::InExpo>,    curve<Ease::OutExpo>,    curve<Ease::InOutExpo>,
  };
  static_assert(std::size(kCurves) == static_cast<std::size_t>(Ease::InOutExpo) + 1);
  const auto i = static_cast<std::size_t>(ease);
  // An out-of-range value, a negative one included since it turns into a huge index, gets the
  // linear curve, as in easeInside.
  return i < std::size(kCurves) ? kCurves[i] : curve<Ease::Linear>;
}

}  // namespace engine
