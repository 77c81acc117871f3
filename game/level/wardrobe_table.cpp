/*
 * Holds the constant rows that say which DressUp members each wardrobe operation touches. The rows
 * store pointers to members rather than objects, so one table serves whichever DressUp they are
 * applied to. A caller passes an enumerator, gets a reference to its row and reads the fields;
 * those a row does not name keep the defaults of its struct. Only position links an enumerator to
 * its row: leaving one out shifts the later rows and puts a default-filled one at the end, without
 * a build error.
 */
#include "game/level/wardrobe_table.h"

#include <array>

namespace game::wardrobe {
namespace {

using D = DressUp;

// Item numbers are one-based while sprite lists are zero-based: item 7 takes sprite element 6 and
// pairs with DBack7, and item 2 has no entry, so no back piece goes with it. Rows hold only a span
// over this array, which therefore needs static storage.
constexpr BackPiece kDressBacks[] = {
    {1, &D::DBack1},   {3, &D::DBack3},   {7, &D::DBack7},   {9, &D::DBack9},   {10, &D::DBack10},
    {11, &D::DBack11}, {16, &D::DBack16}, {17, &D::DBack17}, {18, &D::DBack18},
};
// FrokChange draws from SkirtsAssign, the same sprite list as SkirtChange, so 13 to 15 count
// within that shared list.
constexpr BackPiece kFrokBacks[] = {{13, &D::FrokB13}, {14, &D::FrokB14}, {15, &D::FrokB15}};
// Belongs to TopChange only; TiesChange writes the same Top layer from the same sprites but has no
// back pieces. Item 18 maps to ShortDressPart, the member without a number.
constexpr BackPiece kTopBacks[] = {{4, &D::ShortDressPart4}, {15, &D::ShortDressPart15}, {18, &D::ShortDressPart}};

// Indexed by Change.
const std::array<ChangeRow, kChangeCount> kChanges = {{
    {.operation = "DressChange", .layer = &D::Dress, .garment = true, .sprites = &D::DressesAssign,
     .highlights = &D::DressGlow, .worn = &D::DressTrue, .removesBackPieces = true, .backPieces = kDressBacks},
    {.operation = "SkirtChange", .layer = &D::Skirt, .replaces = &D::JeansShort, .sprites = &D::SkirtsAssign,
     .highlights = &D::SkirtGlow, .worn = &D::Skirttrue, .countsForAds = false},
    {.operation = "FrokChange", .layer = &D::Frok, .garment = true, .sprites = &D::SkirtsAssign,
     .highlights = &D::SkirtGlow, .worn = &D::Toptrue, .removesBackPieces = true, .backPieces = kFrokBacks},
    {.operation = "TopChange", .layer = &D::Top, .garment = true, .sprites = &D::TopAssign,
     .highlights = &D::TopGlow, .worn = &D::Toptrue, .removesBackPieces = true, .backPieces = kTopBacks},
    {.operation = "TiesChange", .layer = &D::Top, .sprites = &D::TopAssign, .highlights = &D::TopGlow,
     .worn = &D::Toptrue, .countsForAds = false},
    {.operation = "GlassesChange", .layer = &D::Glasses, .sprites = &D::GlassesAssign,
     .highlights = &D::GlassesGlow, .worn = &D::GlassesCheck},
    {.operation = "BouquetsChange", .layer = &D::Bouquet, .sprites = &D::BouquetAssign,
     .highlights = &D::BouquetGlow},
    {.operation = "HairChange", .layer = &D::HairNew, .replaces = &D::OldHair, .sprites = &D::HairsAssign,
     .highlights = &D::HairsGlow, .worn = &D::Wigcheck},
    {.operation = "NecklaceChange", .layer = &D::Necklace, .sprites = &D::NeclaceAssign,
     .highlights = &D::NecklaceGlow, .worn = &D::NeclaceCheck},
    {.operation = "BracletChange", .layer = &D::Braclet, .sprites = &D::BracletAssign,
     .highlights = &D::BracletGlow, .worn = &D::BracletCheck},
    {.operation = "EaringChange", .layer = &D::Earings, .sprites = &D::EaringAssign,
     .highlights = &D::EaringsGlow, .worn = &D::EaringCheck},
    {.operation = "SkinToneChange", .layer = &D::Char, .showsLayer = false, .sprites = &D::SkinToneAssign,
     .highlights = &D::SkinToneGlow, .worn = &D::SkinCheck, .extra = Extra::SkinHands},
    {.operation = "BlushChange", .layer = &D::Blush, .sprites = &D::BlushAssign, .highlights = &D::BlushGlow,
     .worn = &D::BlushCheck},
    {.operation = "EyeChange", .layer = &D::eyeShade, .showsLayer = false, .sprites = &D::EyeshadeAssign,
     .highlights = &D::EyeShadeGlow, .worn = &D::EyeShadecheck},
    {.operation = "LipsStickChange", .layer = &D::Lips, .showsLayer = false, .sprites = &D::LipsAssign,
     .highlights = &D::LipsGlow, .worn = &D::LipsCheck},
    {.operation = "CrownChange", .layer = &D::Crown, .sprites = &D::CrownAssign, .highlights = &D::CrownGlow,
     .worn = &D::CrownCheck, .extra = Extra::CrownBack},
    {.operation = "ShoesChange", .layer = &D::Shoes, .sprites = &D::ShoesAssign, .highlights = &D::ShoesGlow,
     .worn = &D::ShoesCheck},
    {.operation = "BagsChange", .layer = &D::Bag, .sprites = &D::BagsAssign, .highlights = &D::BagsGlow,
     .worn = &D::BagCheck},
    {.operation = "GloveChange", .layer = &D::Gloves, .sprites = &D::GlovesAssign, .highlights = &D::GloveGlow},
}};

// Indexed by Removal.
const std::array<RemovalRow, kRemovalCount> kRemovals = {{
    {.operation = "DeleteDress", .hides = &D::Dress, .shows = &D::DefaultDress, .clears = &D::DressTrue,
     .removesBackPieces = true},
    {.operation = "DeleteSkirt", .hides = &D::Frok, .shows = &D::DefaultDress, .removesBackPieces = true},
    {.operation = "DeleteTop", .hides = &D::Top, .shows = &D::DefaultDress, .clears = &D::Toptrue,
     .removesBackPieces = true},
    {.operation = "DeleteGlasses", .hides = &D::Glasses, .clears = &D::GlassesCheck},
    {.operation = "DeleteBouqet", .hides = &D::Bouquet},
    {.operation = "Deletewig", .hides = &D::HairNew, .shows = &D::OldHair, .clears = &D::Wigcheck},
    {.operation = "DeleteNeclace", .hides = &D::Necklace, .clears = &D::NeclaceCheck},
    {.operation = "DeleteBraclet", .hides = &D::Braclet, .clears = &D::BracletCheck},
    {.operation = "DeleteEaring", .hides = &D::Earings, .clears = &D::EaringCheck},
    {.operation = "DeleteSkin", .clears = &D::SkinCheck, .restores = &D::Char, .restoreList = &D::SkinToneAssign,
     .resetsHands = true},
    {.operation = "DeleteBlush", .hides = &D::Blush, .clears = &D::BlushCheck},
    {.operation = "DeleteEyeShade", .clears = &D::EyeShadecheck, .restores = &D::eyeShade,
     .restoreSprite = &D::DefaultEye},
    {.operation = "DeleteLips", .clears = &D::LipsCheck, .restores = &D::Lips, .restoreSprite = &D::DefaultLips},
    {.operation = "DeleteCROWN", .hides = &D::Crown, .alsoHides = &D::Crownback, .clears = &D::CrownCheck},
    {.operation = "DeleteShoes", .hides = &D::Shoes, .clears = &D::ShoesCheck},
    {.operation = "DeleteBags", .hides = &D::Bag, .clears = &D::BagCheck},
    {.operation = "DeleteGlove", .hides = &D::Gloves},
}};

// Has to contain each piece named in the three arrays above, now 9 + 3 + 3 = 15. A piece added
// there but not here is missing from allBackPieces(), so code that hides back pieces through that
// list would leave it visible.
constexpr ObjectField kAllBackPieces[] = {
    &D::DBack1,  &D::DBack3,  &D::DBack9,        &D::DBack10,         &D::DBack11,
    &D::DBack16, &D::DBack17, &D::DBack18,       &D::FrokB13,         &D::FrokB14,
    &D::FrokB15, &D::ShortDressPart, &D::ShortDressPart4, &D::ShortDressPart15, &D::DBack7,
};

// Skirt is not listed, and SkirtChange is not marked as a garment, so a skirt and a top do not
// replace each other by this rule.
constexpr ImageField kGarmentLayers[] = {&D::Dress, &D::Top, &D::Frok};

}  // namespace

// The enumerator value is the index and is not range-checked, so pass a named Change, never
// kChangeCount. Change::Frok is 2 and yields the FrokChange row.
const ChangeRow& changeRow(Change c) { return kChanges[static_cast<std::size_t>(c)]; }
// Removal has its own numbering, with no entry for Frok or Ties: Top is 2 here but 3 in Change. A
// value of one enum must not be cast to the other.
const RemovalRow& removalRow(Removal r) { return kRemovals[static_cast<std::size_t>(r)]; }
std::span<const ObjectField> allBackPieces() { return kAllBackPieces; }
std::span<const ImageField> garmentLayers() { return kGarmentLayers; }

}  // namespace game::wardrobe
