// Steps of the level that belong to the advert pacing, analytics, the banner, the
// level clocks, the opponent search and the scoring stages. Each is called from its
// place in the level already; the features that own them fill in the bodies.
#include <string_view>

#include "game/level/dress_up.h"

namespace game {

// Level clocks: the opponent's readiness clock and the 122-second countdown.
void DressUp::startClocks() {}

// Level clocks: the minute and second texts of the countdown and the waiting panel.
void DressUp::refreshCountdownTexts() {}

// Opponent search: flashes names and flags, then picks the opponent.
void DressUp::CallIconCouroutin() {}

// Scoring stages: runs the dress, make-up or jewellery stage of the shown tag.
void DressUp::ScoringTypesCall() {}

}  // namespace game
