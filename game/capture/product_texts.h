#pragma once
// The product name and share text of the settings, with the device's values
// when the settings leave them out.
#include <string>

namespace engine {
class Runtime;
}

namespace game {

std::string productName(engine::Runtime& rt);
std::string shareText(engine::Runtime& rt);

}  // namespace game
