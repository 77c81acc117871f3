#pragma once
// The DressUp fields a look records, each with its name (the name saved looks use).
#include <span>

#include "game/level/wardrobe_table.h"

namespace game::looks {

template <class Field>
struct Named {
  const char* name;
  Field field;
};

std::span<const Named<wardrobe::ImageField>> lookLayers();
std::span<const Named<wardrobe::ObjectField>> lookPieces();
std::span<const Named<wardrobe::HighlightsField>> lookHighlights();
std::span<const Named<wardrobe::FlagField>> lookFlags();

// Index of `field` in its table, or -1.
int layerIndex(wardrobe::ImageField field);
int pieceIndex(wardrobe::ObjectField field);
int highlightIndex(wardrobe::HighlightsField field);
int flagIndex(wardrobe::FlagField field);

// The sprite list whose element i belongs to item button i of `highlights`.
wardrobe::SpriteListField spritesOfHighlights(wardrobe::HighlightsField highlights);
// The player's word for the category a change row puts on ("dress", "earrings").
const char* categoryWord(wardrobe::Change change);

}  // namespace game::looks
