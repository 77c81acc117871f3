#pragma once
// Number texts of the level screen.
#include <string>

namespace game {

// An integer with at least two digits, the sign in front: 5 -> "05", 123 -> "123",
// -5 -> "-05".
std::string twoDigits(int value);

}  // namespace game
