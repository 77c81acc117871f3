#pragma once
// Calls from the level controller into features that react to it.

namespace game {

class DressUp;

// Every wardrobe change of `level` ends up here: the emoji reaction's happy burst.
void cheerOnItemChange(DressUp& level);

// A won judging: the emoji reaction's happy burst.
void cheerOnWin(DressUp& level);

// A refused or failed look: the emoji reaction's sad burst.
void sighOnLook(DressUp& level);

}  // namespace game
