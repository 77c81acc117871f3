#pragma once

#include <cstdint>

namespace engine {

// Seeded pseudo-random numbers, identical on every platform and compiler:
// xoshiro256** seeded through splitmix64, with no standard distributions.
class Random {
public:
  explicit Random(std::uint64_t seed = 1);
  Random(const Random&) = default;
  // Taking another generator's state is a change of this one: changes() counts on.
  Random& operator=(const Random& other) {
    seed_ = other.seed_;
    for (int i = 0; i < 4; ++i) state_[i] = other.state_[i];
    ++changes_;
    return *this;
  }

  void reseed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  // Uniform integer in [a, b): b is never returned. Returns a when b <= a.
  int range(int a, int b);
  // Uniform real in [a, b], both ends possible. Returns a when b <= a (or b is NaN).
  float range(float a, float b);
  // A digest of the generator's state: two generators that drew differently differ here.
  std::uint64_t stateDigest() const { return state_[0] ^ (state_[1] << 1) ^ (state_[2] << 2) ^ (state_[3] << 3); }
  // Raw 64 random bits.
  std::uint64_t next();
  // Counts every change of the state (draws, reseeds, assignments) and never goes
  // back, so a watcher can tell in one compare that nothing was drawn.
  std::uint64_t changes() const { return changes_; }

private:
  std::uint64_t seed_ = 0;
  std::uint64_t state_[4] = {};
  std::uint64_t changes_ = 0;
};

}  // namespace engine
