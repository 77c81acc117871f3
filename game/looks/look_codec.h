#pragma once
// Saved looks as text: every layer with its sprite's resource path, the back
// pieces, the chosen item buttons (by their items' sprites) and the worn flags. Item numbers index each scene's own lists, so a look saved in one level is
// matched in another by its sprites.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/looks/look.h"

namespace game::looks {

std::string encodeLook(const DressUp& level, const Look& look);

struct DecodedLook {
  std::optional<Look> look;          // nullopt: the text is no saved look (damaged)
  std::string problem;               // why, when damaged
  std::vector<std::string> missing;  // items this level does not have, left off
};
// The look for `level`, starting from `current` for what a saved look does not
// hold (the background).
DecodedLook decodeLook(const DressUp& level, std::string_view text, const Look& current);

}  // namespace game::looks
