#pragma once
// Calls from the level controller into features that react to it.
namespace game {

class DressUp;

// Every wardrobe change of `level` ends up here: the emoji reaction's happy burst.
void cheerOnItemChange(DressUp& level);

}  // namespace game
