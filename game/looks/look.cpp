/*
 * Takes a snapshot of what the doll wears, writes one back to the level, and removes locked items
 * from a snapshot. Entry i of each list in a Look belongs to entry i of the matching field table,
 * so capturing and applying must walk the same tables. Removal edits the Look alone and leaves the
 * level untouched until applyLook is called. It indexes the lists directly, so it needs a Look
 * filled the way captureLook does it.
 */
#include "game/looks/look.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/level/scene_helpers.h"
#include "game/looks/look_fields.h"
#include "game/state/game_manager.h"

namespace game::looks {
namespace {

using level_detail::setShown;

// Compares sprite pointers, not pictures, and returns the first match from zero; null or a sprite
// outside the list gives -1.
int spriteIndex(const DressUp::SpriteList& sprites, const engine::Sprite* sprite) {
  if (!sprite) return -1;
  const auto it = std::find(sprites.begin(), sprites.end(), sprite);
  return it == sprites.end() ? -1 : static_cast<int>(it - sprites.begin());
}

bool isGarmentLayer(wardrobe::ImageField layer) {
  const auto garments = wardrobe::garmentLayers();
  return std::find(garments.begin(), garments.end(), layer) != garments.end();
}

void setPiece(Look& look, wardrobe::ObjectField field, bool shown) {
  const int i = pieceIndex(field);
  if (i >= 0) look.pieces[static_cast<std::size_t>(i)] = shown;
}

// True when some row that sets `worn` holds an item on a shown layer that stays on.
bool flagStillEarned(const DressUp& level, const Look& look, wardrobe::FlagField worn) {
  for (int c = 0; c < wardrobe::kChangeCount; ++c) {
    const wardrobe::ChangeRow& row = wardrobe::changeRow(static_cast<wardrobe::Change>(c));
    if (row.worn != worn) continue;
    const LayerState& layer = look.layers[static_cast<std::size_t>(layerIndex(row.layer))];
    const int item = spriteIndex(level.*row.sprites, layer.sprite);
    const DressUp::ImageList& glows = level.*row.highlights;
    if (layer.shown && item >= 0 && !(static_cast<std::size_t>(item) < glows.size() && itemLocked(glows[item])))
      return true;
  }
  return false;
}

// The sprite-only categories fall back to their removal's sprite.
void restoreDefaultSprite(const DressUp& level, Look& look, const wardrobe::ChangeRow& row) {
  LayerState& layer = look.layers[static_cast<std::size_t>(layerIndex(row.layer))];
  if (row.layer == &DressUp::Char) {
    layer.sprite = level.SkinToneAssign.empty() ? nullptr : level.SkinToneAssign.front();
    engine::Resources& resources = level.runtime().resources();
    look.layers[static_cast<std::size_t>(layerIndex(&DressUp::RightHand))].sprite = resources.sprite("hands/ch1");
    look.layers[static_cast<std::size_t>(layerIndex(&DressUp::LeftHand))].sprite = resources.sprite("handleft/ch1");
  } else if (row.layer == &DressUp::eyeShade) {
    layer.sprite = level.DefaultEye;
  } else if (row.layer == &DressUp::Lips) {
    layer.sprite = level.DefaultLips;
  }
}

}  // namespace

// The lock is read from the tile that holds the highlight: a disabled button means locked. If the
// highlight, its parent or the button is missing, the item counts as not locked.
bool itemLocked(const DressUp::ImageRef& highlight) {
  const engine::UiImage* glow = highlight.get();
  const engine::SceneObject* tile = glow ? glow->object().parent() : nullptr;
  const engine::Button* button = tile ? tile->get<engine::Button>() : nullptr;
  return button && !button->enabled();
}

Look captureLook(const DressUp& level) {
  Look look;
  for (const auto& layer : lookLayers()) {
    const engine::UiImage* image = (level.*layer.field).get();
    // A missing image still adds an empty entry; skipping it would shift all later layers by one.
    look.layers.push_back(image ? LayerState{image->object().activeSelf(), image->sprite()} : LayerState{});
  }
  for (const auto& piece : lookPieces()) look.pieces.push_back(level_detail::isShown((level.*piece.field).get()));
  for (const auto& list : lookHighlights()) {
    std::vector<bool> selected;
    for (const DressUp::ImageRef& glow : level.*list.field) selected.push_back(glow.get() && glow.get()->enabled());
    look.highlights.push_back(std::move(selected));
  }
  for (const auto& flag : lookFlags()) look.flags.push_back(level.*flag.field);
  look.background = level.BGcounter;
  look.backgroundSprite = level.Bg.get() ? level.Bg.get()->sprite() : nullptr;
  return look;
}

void applyLook(DressUp& level, const Look& look) {
  const auto layers = lookLayers();
  // Both lengths limit the loop, here and below, so a shorter Look leaves the remaining fields as
  // they are.
  for (std::size_t i = 0; i < layers.size() && i < look.layers.size(); ++i) {
    if (engine::UiImage* image = (level.*layers[i].field).get()) {
      image->object().setActive(look.layers[i].shown);
      image->setSprite(look.layers[i].sprite);
    }
  }
  const auto pieces = lookPieces();
  for (std::size_t i = 0; i < pieces.size() && i < look.pieces.size(); ++i)
    setShown((level.*pieces[i].field).get(), look.pieces[i]);
  const auto lists = lookHighlights();
  for (std::size_t l = 0; l < lists.size() && l < look.highlights.size(); ++l) {
    const DressUp::ImageList& glows = level.*lists[l].field;
    for (std::size_t i = 0; i < glows.size() && i < look.highlights[l].size(); ++i)
      level_detail::setHighlighted(glows[i].get(), look.highlights[l][i]);
  }
  const auto flags = lookFlags();
  for (std::size_t i = 0; i < flags.size() && i < look.flags.size(); ++i) level.*flags[i].field = look.flags[i];

  // With an unchanged background number the sprites are left alone. Otherwise the level's number
  // and the GameManager's change together, and in multiplayer the image behind the submission
  // follows.
  if (look.background == level.BGcounter) return;
  level.BGcounter = look.background;
  GameManager::instance().BgCounter = look.background;
  if (engine::UiImage* bg = level.Bg.get()) bg->setSprite(look.backgroundSprite);
  if (level.isMultiplayer())
    if (engine::UiImage* behindSubmission = level_detail::firstChildImage(level.SubmittingPanel.get()))
      behindSubmission->setSprite(look.backgroundSprite);
}

void takeOff(const DressUp& level, Look& look, wardrobe::Change change, int item) {
  const wardrobe::ChangeRow& row = wardrobe::changeRow(change);
  LayerState& layer = look.layers[static_cast<std::size_t>(layerIndex(row.layer))];
  // Read before the layer is hidden, because the pieces underneath come back only if this layer
  // was really covering them.
  const bool wasShown = layer.shown;
  if (row.showsLayer) {
    layer.shown = false;
    if (wasShown && row.replaces) setPiece(look, row.replaces, true);
    if (wasShown && isGarmentLayer(row.layer)) {
      // DefaultDress returns only with the last garment: with two garment layers shown, removing
      // one leaves it as it was, and removing the second brings it back. The back pieces go off in
      // both cases.
      bool otherGarment = false;
      for (wardrobe::ImageField other : wardrobe::garmentLayers())
        if (other != row.layer && look.layers[static_cast<std::size_t>(layerIndex(other))].shown) otherGarment = true;
      if (!otherGarment) setPiece(look, &DressUp::DefaultDress, true);
      for (wardrobe::ObjectField piece : wardrobe::allBackPieces()) setPiece(look, piece, false);
    }
    if (row.extra == wardrobe::Extra::CrownBack) setPiece(look, &DressUp::Crownback, false);
  } else {
    restoreDefaultSprite(level, look, row);
  }
  std::vector<bool>& glows = look.highlights[static_cast<std::size_t>(highlightIndex(row.highlights))];
  if (item >= 0 && static_cast<std::size_t>(item) < glows.size()) glows[static_cast<std::size_t>(item)] = false;
  // Must come after the layer change above, or the item being removed would still earn the flag.
  if (row.worn && !flagStillEarned(level, look, row.worn))
    look.flags[static_cast<std::size_t>(flagIndex(row.worn))] = false;
}

// Takes locked items out of the Look and returns their names for display, numbered from one: item
// 0 of a category is reported as 1. An empty result means nothing was removed.
std::vector<std::string> dropLockedItems(const DressUp& level, Look& look) {
  std::vector<std::string> dropped;
  std::vector<wardrobe::ImageField> seenLayers;
  for (int c = 0; c < wardrobe::kChangeCount; ++c) {
    const auto change = static_cast<wardrobe::Change>(c);
    const wardrobe::ChangeRow& row = wardrobe::changeRow(change);
    // The top and the tie share one layer and one list: the layer is looked at once.
    if (std::find(seenLayers.begin(), seenLayers.end(), row.layer) != seenLayers.end()) continue;
    seenLayers.push_back(row.layer);

    const LayerState& layer = look.layers[static_cast<std::size_t>(layerIndex(row.layer))];
    const DressUp::ImageList& glows = level.*row.highlights;
    const int item = spriteIndex(level.*row.sprites, layer.sprite);
    // The size check has to come before the lookup in glows, since the sprite list may be longer
    // than the highlight list.
    if (item < 0 || static_cast<std::size_t>(item) >= glows.size() || !itemLocked(glows[item])) continue;
    // A hidden layer's sprite is only worn while its flag says so.
    const bool worn = row.worn && look.flags[static_cast<std::size_t>(flagIndex(row.worn))];
    if (!layer.shown && !worn) continue;
    // The index was found beforehand because takeOff may replace the layer's sprite, after which
    // the item could no longer be looked up.
    takeOff(level, look, change, item);
    dropped.push_back(std::string(categoryWord(change)) + " " + std::to_string(item + 1));
  }
  return dropped;
}

}  // namespace game::looks
