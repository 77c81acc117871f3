#include "engine/tween/easing.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;              // overshoot of the back curves (about 10%)
constexpr float kBackInOut = kBack * 1.525f;   // the in-out variant's overshoot

float outBounce(float t) {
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

float cube(float x) { return x * x * x; }

}  // namespace

float applyEase(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::InCubic: return cube(t);
    case Ease::OutCubic: return 1.0f - cube(1.0f - t);
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * cube(t) : 1.0f - cube(-2.0f * t + 2.0f) / 2.0f;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InBack: return (kBack + 1.0f) * cube(t) - kBack * t * t;
    case Ease::OutBack: {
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
    case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
  }
  return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
  struct Entry {
    const char* name;
    Ease ease;
  };
  static constexpr Entry kNames[] = {
      {"linear", Ease::Linear},
      {"inquad", Ease::InQuad},         {"outquad", Ease::OutQuad},         {"inoutquad", Ease::InOutQuad},
      {"incubic", Ease::InCubic},       {"outcubic", Ease::OutCubic},       {"inoutcubic", Ease::InOutCubic},
      {"insine", Ease::InSine},         {"outsine", Ease::OutSine},         {"inoutsine", Ease::InOutSine},
      {"inback", Ease::InBack},         {"outback", Ease::OutBack},         {"inoutback", Ease::InOutBack},
      {"inbounce", Ease::InBounce},     {"outbounce", Ease::OutBounce},     {"inoutbounce", Ease::InOutBounce},
      {"inelastic", Ease::InElastic},   {"outelastic", Ease::OutElastic},   {"inoutelastic", Ease::InOutElastic},
      {"inexpo", Ease::InExpo},         {"outexpo", Ease::OutExpo},         {"inoutexpo", Ease::InOutExpo},
  };
  std::string key;
  key.reserve(name.size());
  for (char ch : name) key += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (key.size() > 4 && key.starts_with("ease")) key.erase(0, 4);
  for (const Entry& e : kNames)
    if (key == e.name) return e.ease;
  return std::nullopt;
}

}  // namespace engine
