/*
 * Pads the digits of the absolute value to two and adds the minus sign last, so padding never
 * lands before it.
 */
#include "game/level/number_format.h"

#include <cstdlib>

namespace game {

std::string twoDigits(int value) {
  const long long magnitude = std::llabs(static_cast<long long>(value));  // safe for INT_MIN
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

}  // namespace game
