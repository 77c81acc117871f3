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

// Before every item change, removal and background change of `level`: the look it
// replaces is kept for undo.
void noteWardrobeChange(DressUp& level);

// A look confirmed (OK) or submitted: undo never goes back past it.
void noteLookFinished(DressUp& level);

}  // namespace game
