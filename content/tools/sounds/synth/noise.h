#pragma once
// Deterministic white noise and random numbers, so every build writes the
// same sounds.

#include <cstdint>

namespace sounds {

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}

  // Uniform in [-1, 1).
  float next();
  // Uniform in [0, 1).
  double uniform();
  // Uniform in [low, high).
  double between(double low, double high) { return low + (high - low) * uniform(); }

 private:
  std::uint32_t step();
  std::uint32_t state_;
};

}  // namespace sounds
