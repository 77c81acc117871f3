/*
 * Maps a win count to a title by position: 1 reads element 0, 7 reads element 6, and 0 or 8 gives
 * nullopt.
 */
#include "game/level/style_rank.h"

#include <array>

namespace game {

std::optional<std::string_view> styleRankTitle(int ratedWins) {
  static constexpr std::array<std::string_view, 7> kTitles = {"Immature", "Young", "Mature", "Adult", "Skilled", "Expert", "Master"};
  if (ratedWins < 1 || ratedWins > static_cast<int>(kTitles.size())) return std::nullopt;
  return kTitles[static_cast<std::size_t>(ratedWins - 1)];
}

}  // namespace game
