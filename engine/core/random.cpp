#include "engine/core/random.h"

#include <algorithm>

namespace engine {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(std::uint64_t seed) { reseed(seed); }

void Random::reseed(std::uint64_t seed) {
  seed_ = seed;
  ++changes_;
  // splitmix64 never yields four zero words from one stream, so the state is valid for every seed.
  std::uint64_t x = seed;
  for (auto& word : state_) word = splitmix64(x);
}

std::uint64_t Random::next() {
  const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  ++changes_;
  return result;
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Reject the lowest (2^64 mod span) values so every remainder is equally likely.
  const std::uint64_t threshold = (0 - span) % span;
  std::uint64_t r = next();
  while (r < threshold) r = next();
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(r % span));
}

float Random::range(float a, float b) {
  if (!(b > a)) return a;
  // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
  const double unit = static_cast<double>(next() >> 40) / static_cast<double>((1u << 24) - 1);
  // Work in double so b - a cannot overflow; clamp against rounding at the ends.
  const double value = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * unit;
  return std::clamp(static_cast<float>(value), a, b);
}

}  // namespace engine
