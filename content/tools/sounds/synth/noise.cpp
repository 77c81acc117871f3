/*
 * Turns a 32-bit xorshift state into repeatable random numbers, advancing it once per value.
 */
#include "synth/noise.h"

namespace sounds {

std::uint32_t Noise::step() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// Keeping 24 bits makes the largest result 16777215/16777216, just under 1.
double Noise::uniform() { return static_cast<double>(step() >> 8) / 16777216.0; }

float Noise::next() { return static_cast<float>(2.0 * uniform() - 1.0); }

}  // namespace sounds
