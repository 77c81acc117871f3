#pragma once
// The style rank earned by rated free-mode wins.
#include <optional>
#include <string_view>

namespace game {

// The title stored for the n-th rated win (1 "Immature" ... 7 "Master"); none for
// other counts, which leave the stored title as it is.
std::optional<std::string_view> styleRankTitle(int ratedWins);

}  // namespace game
