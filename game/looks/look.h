#pragma once
// A look: the whole wardrobe state of a level at one moment, the layers shown and
// their sprites, the back pieces, the item buttons' highlights and the worn flags,
// together with the background. Undo, redo, saved looks and surprise me all put a
// look on in one step, so the judging always reads the flags of what is shown.
#include <string>
#include <vector>

#include "game/level/dress_up.h"

namespace engine {
class Sprite;
}

namespace game::looks {

struct LayerState {
  bool shown = false;
  const engine::Sprite* sprite = nullptr;
  friend bool operator==(const LayerState&, const LayerState&) = default;
};

struct Look {
  std::vector<LayerState> layers;             // lookLayers() order
  std::vector<bool> pieces;                   // lookPieces() order
  std::vector<std::vector<bool>> highlights;  // lookHighlights() order, one entry per item button
  std::vector<bool> flags;                    // lookFlags() order
  int background = 0;                         // DressUp::BGcounter
  const engine::Sprite* backgroundSprite = nullptr;
  friend bool operator==(const Look&, const Look&) = default;
};

Look captureLook(const DressUp& level);
// Puts `look` on: layers, sprites, highlights and flags as recorded, and the
// background when it differs. No sound, emoji or advert count: the caller counts it.
void applyLook(DressUp& level, const Look& look);

// Takes every item that is locked in this level (its button switched off by a lock)
// off `look`, as its removal would, and clears its highlight and worn flag. Returns
// the names of the items taken off ("dress 5").
std::vector<std::string> dropLockedItems(const DressUp& level, Look& look);

// Takes the item of `change` off `look` as its removal would (the layer hidden or
// back to its default sprite, the garment group and back pieces settled), clears
// the highlight of item index `item` (none for -1) and the worn flag unless another
// shown item still earns it.
void takeOff(const DressUp& level, Look& look, wardrobe::Change change, int item);

// An item button is locked while the lock switches its Button off.
bool itemLocked(const DressUp::ImageRef& highlight);

}  // namespace game::looks
