/*
 * Names the DressUp fields that make up a look, in four fixed tables of layers, back pieces,
 * highlights and worn flags. A position in a table is the position in the matching vector of Look,
 * and the name is the key in a saved text, so code that fills or reads a Look has to walk these
 * tables. The index functions find a field's position, and spritesOfHighlights links a button list
 * to its sprites through the change rows.
 */
#include "game/looks/look_fields.h"

#include <array>

namespace game::looks {
namespace {

using D = DressUp;

// LOOK_NAMED(Char) gives {"Char", &DressUp::Char}, so renaming a field in DressUp also renames its
// key, and texts saved before then lack the key decodeLook asks for.
#define LOOK_NAMED(field) {#field, &D::field}

constexpr Named<wardrobe::ImageField> kLayers[] = {
    LOOK_NAMED(Char),     LOOK_NAMED(HairNew), LOOK_NAMED(Dress),   LOOK_NAMED(Top),     LOOK_NAMED(Frok),
    LOOK_NAMED(Skirt),    LOOK_NAMED(Necklace), LOOK_NAMED(Earings), LOOK_NAMED(Braclet), LOOK_NAMED(Crown),
    LOOK_NAMED(Shoes),    LOOK_NAMED(Bag),     LOOK_NAMED(Bouquet), LOOK_NAMED(Gloves),  LOOK_NAMED(Glasses),
    LOOK_NAMED(Blush),    LOOK_NAMED(eyeShade), LOOK_NAMED(Lips),   LOOK_NAMED(RightHand), LOOK_NAMED(LeftHand),
};

constexpr Named<wardrobe::ObjectField> kPieces[] = {
    LOOK_NAMED(OldHair), LOOK_NAMED(DefaultDress), LOOK_NAMED(JeansShort), LOOK_NAMED(Crownback),
    LOOK_NAMED(DBack1),  LOOK_NAMED(DBack3),       LOOK_NAMED(DBack7),     LOOK_NAMED(DBack9),
    LOOK_NAMED(DBack10), LOOK_NAMED(DBack11),      LOOK_NAMED(DBack16),    LOOK_NAMED(DBack17),
    LOOK_NAMED(DBack18), LOOK_NAMED(FrokB13),      LOOK_NAMED(FrokB14),    LOOK_NAMED(FrokB15),
    LOOK_NAMED(ShortDressPart), LOOK_NAMED(ShortDressPart4), LOOK_NAMED(ShortDressPart15),
};

constexpr Named<wardrobe::HighlightsField> kHighlights[] = {
    LOOK_NAMED(DressGlow),    LOOK_NAMED(SkirtGlow),    LOOK_NAMED(TopGlow),     LOOK_NAMED(HairsGlow),
    LOOK_NAMED(NecklaceGlow), LOOK_NAMED(BracletGlow),  LOOK_NAMED(EaringsGlow), LOOK_NAMED(CrownGlow),
    LOOK_NAMED(GloveGlow),    LOOK_NAMED(ShoesGlow),    LOOK_NAMED(SkinToneGlow), LOOK_NAMED(BlushGlow),
    LOOK_NAMED(LipsGlow),     LOOK_NAMED(EyeShadeGlow), LOOK_NAMED(GlassesGlow), LOOK_NAMED(BagsGlow),
    LOOK_NAMED(BouquetGlow),
};

constexpr Named<wardrobe::FlagField> kFlags[] = {
    LOOK_NAMED(DressTrue),    LOOK_NAMED(Toptrue),     LOOK_NAMED(Skirttrue),   LOOK_NAMED(NeclaceCheck),
    LOOK_NAMED(EaringCheck),  LOOK_NAMED(BracletCheck), LOOK_NAMED(BagCheck),   LOOK_NAMED(ShoesCheck),
    LOOK_NAMED(CrownCheck),   LOOK_NAMED(GlassesCheck), LOOK_NAMED(SkinCheck),  LOOK_NAMED(BlushCheck),
    LOOK_NAMED(LipsCheck),    LOOK_NAMED(EyeShadecheck), LOOK_NAMED(Wigcheck),
};

#undef LOOK_NAMED

// Indexed by wardrobe::Change.
constexpr std::array<const char*, wardrobe::kChangeCount> kCategoryWords = {
    "dress", "skirt", "frock", "top", "tie", "glasses", "bouquet", "hairstyle", "necklace", "bracelet",
    "earrings", "skin tone", "blush", "eye shade", "lipstick", "crown", "shoes", "bag", "gloves",
};

// An unlisted field gives -1, which must not reach a caller that casts to size_t. decodeLook does
// so with Char, RightHand and LeftHand, so these three have to stay in kLayers.
template <class Field>
int indexIn(std::span<const Named<Field>> table, Field field) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].field == field) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::span<const Named<wardrobe::ImageField>> lookLayers() { return kLayers; }
std::span<const Named<wardrobe::ObjectField>> lookPieces() { return kPieces; }
std::span<const Named<wardrobe::HighlightsField>> lookHighlights() { return kHighlights; }
std::span<const Named<wardrobe::FlagField>> lookFlags() { return kFlags; }

int layerIndex(wardrobe::ImageField field) { return indexIn(lookLayers(), field); }
int pieceIndex(wardrobe::ObjectField field) { return indexIn(lookPieces(), field); }
int highlightIndex(wardrobe::HighlightsField field) { return indexIn(lookHighlights(), field); }
int flagIndex(wardrobe::FlagField field) { return indexIn(lookFlags(), field); }

// The first row with these highlights decides. The look codec applies the result to a level at
// once, and a null member pointer must not be applied, so each entry of kHighlights needs a change
// row.
wardrobe::SpriteListField spritesOfHighlights(wardrobe::HighlightsField highlights) {
  for (int c = 0; c < wardrobe::kChangeCount; ++c) {
    const wardrobe::ChangeRow& row = wardrobe::changeRow(static_cast<wardrobe::Change>(c));
    if (row.highlights == highlights) return row.sprites;
  }
  return nullptr;
}

// The words must keep the order of wardrobe::Change. The array's size stops an extra word from
// compiling, but a missing one leaves a null pointer at the end.
const char* categoryWord(wardrobe::Change change) { return kCategoryWords[static_cast<std::size_t>(change)]; }

}  // namespace game::looks
