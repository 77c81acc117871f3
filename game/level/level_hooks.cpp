#include "game/level/level_hooks.h"

namespace game {

// The emoji handler's happy burst (its own emoji count, as a routine on the handler)
// goes here; until the emoji reactions exist a change cheers with nothing.
void cheerOnItemChange(DressUp& /*level*/) {}

}  // namespace game
