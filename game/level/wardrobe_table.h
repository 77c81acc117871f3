#pragma once
// The wardrobe as data: one row per change operation and one per removal, naming
// the DressUp fields each one touches. DressUp::change() and DressUp::remove()
// walk these rows; adding a category means adding a row, not a function.
#include <span>

#include "game/level/dress_up.h"
#include "game/level/wardrobe_ids.h"

namespace game::wardrobe {

using ImageField = DressUp::ImageRef DressUp::*;
using ObjectField = DressUp::ObjectRef DressUp::*;
using SpriteListField = DressUp::SpriteList DressUp::*;
using SpriteField = const engine::Sprite* DressUp::*;
using HighlightsField = DressUp::ImageList DressUp::*;
using FlagField = bool DressUp::*;

// A second garment piece drawn behind the body, shown for one item number.
struct BackPiece {
  int item;
  ObjectField piece;
};

enum class Extra {
  None,
  SkinHands,  // both hands take the tone's resource sprites
  CrownBack,  // Crownback shown for crown 17 only
};

struct ChangeRow {
  const char* operation = "";
  ImageField layer = nullptr;                   // receives element item-1 of `sprites`
  bool showsLayer = true;               // false: only the sprite changes
  bool garment = false;                 // hides the rest of DefaultDress, Dress, Top, Frok
  ObjectField replaces = nullptr;       // a layer hidden by this one
  SpriteListField sprites = nullptr;
  HighlightsField highlights = nullptr;
  FlagField worn = nullptr;             // worn flag set by the change
  bool removesBackPieces = false;       // every back piece hidden before `backPieces`
  std::span<const BackPiece> backPieces = {};
  Extra extra = Extra::None;
  bool countsForAds = true;
};

struct RemovalRow {
  const char* operation = "";
  ImageField hides = nullptr;
  ObjectField shows = nullptr;
  ObjectField alsoHides = nullptr;
  FlagField clears = nullptr;
  bool removesBackPieces = false;
  ImageField restores = nullptr;           // gets `restoreSprite`, or element 0 of `restoreList`
  SpriteField restoreSprite = nullptr;
  SpriteListField restoreList = nullptr;
  bool resetsHands = false;                // hands back to tone 1
};

const ChangeRow& changeRow(Change c);
const RemovalRow& removalRow(Removal r);
// Every back piece, for RemoveExtraBackDress.
std::span<const ObjectField> allBackPieces();
// The garment layers that replace each other besides DefaultDress.
std::span<const ImageField> garmentLayers();

}  // namespace game::wardrobe
