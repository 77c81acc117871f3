// Wardrobe changes and removals of the level controller.
#include "level_fixture.h"

namespace level_test {
namespace {

using game::DressUp;
using ImageField = DressUp::ImageRef DressUp::*;
using SpritesField = DressUp::SpriteList DressUp::*;
using GlowsField = DressUp::ImageList DressUp::*;
using FlagField = bool DressUp::*;

// Drives the change and removal operations of DressUp on a loaded dressing level and reads back
// layers, sprites, button highlights, flags and recorded sounds. Tables pair an operation's name
// with pointers to the members it should affect, so one loop can cover many categories. Item
// numbers start at 1 while the sprite and glow lists start at 0, so item 2 is checked at index 1.
// Tests about a single category load a new level for each row, whereas tests about items replacing
// each other keep one level, because the state left by the earlier call is what they examine.
class WardrobeTest : public LevelTest {};

// One row per change operation: what a change of item 2 must do.
struct ChangeCase {
  // Passed to d.call as text, so the compiler does not check it against the class; a renamed
  // operation must be renamed here too.
  const char* operation;
  // A pointer to member names the field without an object, so the constant table can be applied to
  // whichever level the current row has loaded.
  ImageField layer;
  bool layerShown;  // false: sprite-only categories leave a hidden layer hidden
  SpritesField sprites;
  // Categories may share a list: skirts and frocks both use SkirtGlow, and tops and ties both use
  // TopGlow.
  GlowsField glows;
  FlagField flag;   // nullptr: the category has no worn flag
};

// Some rows cross categories on purpose of the behaviour tested: a frock has its own layer but
// takes its sprites and glows from the skirt lists and sets Toptrue, and a tie is drawn on the Top
// layer. A new category needs only a new row, because the loop reads what it expects from here.
const ChangeCase kChangeCases[] = {
    {"DressChange", &DressUp::Dress, true, &DressUp::DressesAssign, &DressUp::DressGlow, &DressUp::DressTrue},
    {"SkirtChange", &DressUp::Skirt, true, &DressUp::SkirtsAssign, &DressUp::SkirtGlow, &DressUp::Skirttrue},
    {"FrokChange", &DressUp::Frok, true, &DressUp::SkirtsAssign, &DressUp::SkirtGlow, &DressUp::Toptrue},
    {"TopChange", &DressUp::Top, true, &DressUp::TopAssign, &DressUp::TopGlow, &DressUp::Toptrue},
    {"TiesChange", &DressUp::Top, true, &DressUp::TopAssign, &DressUp::TopGlow, &DressUp::Toptrue},
    {"GlassesChange", &DressUp::Glasses, true, &DressUp::GlassesAssign, &DressUp::GlassesGlow, &DressUp::GlassesCheck},
    {"BouquetsChange", &DressUp::Bouquet, true, &DressUp::BouquetAssign, &DressUp::BouquetGlow, nullptr},
    {"HairChange", &DressUp::HairNew, true, &DressUp::HairsAssign, &DressUp::HairsGlow, &DressUp::Wigcheck},
    {"NecklaceChange", &DressUp::Necklace, true, &DressUp::NeclaceAssign, &DressUp::NecklaceGlow, &DressUp::NeclaceCheck},
    {"BracletChange", &DressUp::Braclet, true, &DressUp::BracletAssign, &DressUp::BracletGlow, &DressUp::BracletCheck},
    {"EaringChange", &DressUp::Earings, true, &DressUp::EaringAssign, &DressUp::EaringsGlow, &DressUp::EaringCheck},
    {"SkinToneChange", &DressUp::Char, false, &DressUp::SkinToneAssign, &DressUp::SkinToneGlow, &DressUp::SkinCheck},
    {"BlushChange", &DressUp::Blush, true, &DressUp::BlushAssign, &DressUp::BlushGlow, &DressUp::BlushCheck},
    {"EyeChange", &DressUp::eyeShade, false, &DressUp::EyeshadeAssign, &DressUp::EyeShadeGlow, &DressUp::EyeShadecheck},
    {"LipsStickChange", &DressUp::Lips, false, &DressUp::LipsAssign, &DressUp::LipsGlow, &DressUp::LipsCheck},
    {"CrownChange", &DressUp::Crown, true, &DressUp::CrownAssign, &DressUp::CrownGlow, &DressUp::CrownCheck},
    {"ShoesChange", &DressUp::Shoes, true, &DressUp::ShoesAssign, &DressUp::ShoesGlow, &DressUp::ShoesCheck},
    {"BagsChange", &DressUp::Bag, true, &DressUp::BagsAssign, &DressUp::BagsGlow, &DressUp::BagCheck},
    {"GloveChange", &DressUp::Gloves, true, &DressUp::GlovesAssign, &DressUp::GloveGlow, nullptr},
};

TEST_F(WardrobeTest, EveryChangeShowsItsItemMarksItsButtonSetsItsFlagAndPlaysAnItemSound) {
  for (const ChangeCase& c : kChangeCases) {
    SCOPED_TRACE(c.operation);
    DressUp& d = loadDressingLevel();
    // Hiding the layer first makes layerShown meaningful: afterwards it is visible only if a
    // change switched it on, whatever its state was at load.
    must(d.*c.layer).object().setActive(false);
    d.call(c.operation, 1);
    // The first call marks button 1, so the second has an earlier highlight to clear, and the two
    // calls together account for the two item sounds expected below.
    d.call(c.operation, 2);

    EXPECT_EQ(shown(d.*c.layer), c.layerShown);
    EXPECT_EQ(must(d.*c.layer).sprite(), (d.*c.sprites)[1]);
    const DressUp::ImageList& glows = d.*c.glows;
    EXPECT_TRUE(notHighlighted(glows[0])) << "the earlier choice is cleared";
    EXPECT_TRUE(highlighted(glows[1]));
    // Starts at 2 because indexes 0 and 1, the earlier and the current choice, have been checked
    // above.
    for (std::size_t i = 2; i < glows.size(); ++i) EXPECT_TRUE(notHighlighted(glows[i])) << "button " << i;
    // Applying a null pointer to member is undefined behaviour, so rows without a flag must skip
    // this check.
    if (c.flag) {
      EXPECT_TRUE(d.*c.flag);
    }
    EXPECT_EQ(soundsPlayedFrom("item/"), 2u);
    EXPECT_EQ(soundsPlayedFrom("click/"), 0u);
  }
}

// Probes both edges of the 1-based range: kItems + 1 lies just past the end, and 0 would become
// index -1 after the usual subtraction.
TEST_F(WardrobeTest, AnItemNumberOutsideTheListChangesNothing) {
  DressUp& d = loadDressingLevel();
  d.NecklaceChange(kItems + 1);
  d.NecklaceChange(0);
  EXPECT_FALSE(shown(d.Necklace));
  EXPECT_FALSE(d.NeclaceCheck);
  EXPECT_EQ(soundsPlayedFrom("item/"), 0u);
}

// Garment group: the layers DefaultDress, Dress, Top and Frok replace each other.
struct GarmentCase {
  const char* operation;
  // Expected visibility after the row's operation, with one true per row. DefaultDress has no
  // column because it must be hidden in all three cases.
  bool dress, top, frok;
};
const GarmentCase kGarmentCases[] = {
    {"DressChange", true, false, false}, {"TopChange", false, true, false}, {"FrokChange", false, false, true}};

TEST_F(WardrobeTest, AGarmentHidesTheOtherThreeOfItsGroup) {
  for (const GarmentCase& c : kGarmentCases) {
    SCOPED_TRACE(c.operation);
    DressUp& d = loadDressingLevel();
    // Wearing all three first leaves traces of the whole group, with the frock put on last. In the
    // DressChange row, for example, the final call has to bring the dress back and hide the frock.
    for (const char* other : {"DressChange", "TopChange", "FrokChange"}) d.call(other, 2);
    d.call(c.operation, 5);
    EXPECT_FALSE(shown(d.DefaultDress));
    EXPECT_EQ(shown(d.Dress), c.dress);
    EXPECT_EQ(shown(d.Top), c.top);
    EXPECT_EQ(shown(d.Frok), c.frok);
  }
}

// The flags record that a category was chosen, not that its layer is visible: the top hides the
// dress, yet DressTrue stays set.
TEST_F(WardrobeTest, DressThenTopShowsTheTopAndKeepsBothFlags) {
  DressUp& d = loadDressingLevel();
  d.DressChange(2);
  d.TopChange(3);
  EXPECT_FALSE(shown(d.Dress));
  EXPECT_TRUE(shown(d.Top));
  EXPECT_TRUE(d.DressTrue);
  EXPECT_TRUE(d.Toptrue);
}

TEST_F(WardrobeTest, DeleteTopShowsTheDefaultDressAndClearsOnlyTheTopFlag) {
  // The default dress must return in both runs, even when a dress was chosen before the top.
  for (bool dressFirst : {false, true}) {
    SCOPED_TRACE(dressFirst ? "with an earlier dress" : "without a dress");
    DressUp& d = loadDressingLevel();
    if (dressFirst) d.DressChange(2);
    d.TopChange(3);
    d.DeleteTop();
    EXPECT_TRUE(shown(d.DefaultDress));
    EXPECT_FALSE(shown(d.Top));
    EXPECT_FALSE(d.Toptrue);
    // dressFirst doubles as the expected value, since only the earlier DressChange could have set
    // DressTrue and DeleteTop must leave it alone.
    EXPECT_EQ(d.DressTrue, dressFirst);
  }
}

TEST_F(WardrobeTest, FrockFourteenThenDressThreeSwapsTheBackPieces) {
  DressUp& d = loadDressingLevel();
  d.FrokChange(14);
  EXPECT_TRUE(shown(d.FrokB14));
  d.DressChange(3);
  EXPECT_FALSE(shown(d.FrokB14));
  EXPECT_TRUE(shown(d.DBack3));
  EXPECT_FALSE(shown(d.Frok));
  // This flag was set by the frock, and switching to a dress hides the frock without clearing it.
  EXPECT_TRUE(d.Toptrue);
  EXPECT_TRUE(d.DressTrue);
}

// Which back piece an item brings, per garment (all others stay hidden).
struct BackCase {
  const char* operation;
  int item;
  // With nullptr the comparison in the loop is false for each listed piece, so the row expects all
  // of them hidden.
  DressUp::ObjectRef DressUp::*piece;  // nullptr: no back piece
};
// The rows run in this order on one level, so each starts with what the previous one left.
// FrokChange 12, for instance, has to remove the piece that FrokChange 13 brought. The numbers are
// specific to the garment: item 18 brings DBack18 as a dress but ShortDressPart as a top.
const BackCase kBackCases[] = {
    {"DressChange", 1, &DressUp::DBack1},   {"DressChange", 7, &DressUp::DBack7},
    {"DressChange", 18, &DressUp::DBack18}, {"DressChange", 2, nullptr},
    {"FrokChange", 13, &DressUp::FrokB13},  {"FrokChange", 12, nullptr},
    {"TopChange", 4, &DressUp::ShortDressPart4}, {"TopChange", 15, &DressUp::ShortDressPart15},
    {"TopChange", 18, &DressUp::ShortDressPart}, {"TopChange", 1, nullptr},
};

TEST_F(WardrobeTest, AtMostOneBackPieceIsShown) {
  DressUp& d = loadDressingLevel();
  // Only the pieces listed here are examined, so a back piece added to the level must be added
  // here as well, or a leftover one goes unnoticed.
  const DressUp::ObjectRef DressUp::*all[] = {
      &DressUp::DBack1,  &DressUp::DBack3,  &DressUp::DBack7,  &DressUp::DBack9,         &DressUp::DBack10,
      &DressUp::DBack11, &DressUp::DBack16, &DressUp::DBack17, &DressUp::DBack18,        &DressUp::FrokB13,
      &DressUp::FrokB14, &DressUp::FrokB15, &DressUp::ShortDressPart, &DressUp::ShortDressPart4,
      &DressUp::ShortDressPart15};
  d.DressChange(9);  // a back piece that each case must remove
  for (const BackCase& c : kBackCases) {
    SCOPED_TRACE(std::string(c.operation) + " " + std::to_string(c.item));
    d.call(c.operation, c.item);
    // Checks presence and absence together: the row's own piece must be shown and each other one
    // hidden.
    for (auto piece : all) EXPECT_EQ(shown(d.*piece), piece == c.piece) << must(d.*piece).name();
  }
}

// A skirt is worn together with a dress, so the dress stays visible and the default dress stays
// hidden.
TEST_F(WardrobeTest, SkirtStaysOutOfTheGarmentGroup) {
  DressUp& d = loadDressingLevel();
  d.DressChange(2);
  d.SkirtChange(4);
  EXPECT_TRUE(shown(d.Skirt));
  EXPECT_FALSE(shown(d.JeansShort));
  EXPECT_TRUE(shown(d.Dress));
  EXPECT_FALSE(shown(d.DefaultDress));
  // A skirt shares its sprite and glow lists with the frock but not the frock's flag.
  EXPECT_FALSE(d.Toptrue);
}

// A tie uses the Top layer without clearing the garment group, which is how it differs from
// TopChange.
TEST_F(WardrobeTest, TieShowsTheTopOverTheDressOrFrock) {
  for (const char* garment : {"DressChange", "FrokChange"}) {
    SCOPED_TRACE(garment);
    DressUp& d = loadDressingLevel();
    d.call(garment, 2);
    d.TiesChange(3);
    EXPECT_TRUE(shown(d.Top));
    EXPECT_EQ(must(d.Top).sprite(), d.TopAssign[2]);
    // Converting one side to std::string compares the text; two const char* values would compare
    // addresses.
    EXPECT_TRUE(shown(garment == std::string("DressChange") ? d.Dress : d.Frok));
  }
}

TEST_F(WardrobeTest, CrownSeventeenShowsTheCrownBackAndAnyOtherHidesIt) {
  DressUp& d = loadDressingLevel();
  d.CrownChange(17);
  EXPECT_TRUE(shown(d.Crownback));
  d.CrownChange(2);
  EXPECT_FALSE(shown(d.Crownback));
  // Shows the crown back again, so that the removal has something to hide; after crown 2 it was
  // already hidden.
  d.CrownChange(17);
  d.DeleteCROWN();
  EXPECT_FALSE(shown(d.Crownback));
  EXPECT_FALSE(shown(d.Crown));
}

// The hand sprites are looked up by the item number itself, while the body sprite uses the number
// minus one: tone 3 gives hands/ch3 but SkinToneAssign[2].
TEST_F(WardrobeTest, SkinToneLoadsTheHandsOfItsNumberAndDeleteSkinGoesBackToToneOne) {
  DressUp& d = loadDressingLevel();
  d.SkinToneChange(3);
  EXPECT_EQ(must(d.Char).sprite(), d.SkinToneAssign[2]);
  EXPECT_EQ(spritePath(must(d.RightHand).sprite()), "hands/ch3");
  EXPECT_EQ(spritePath(must(d.LeftHand).sprite()), "handleft/ch3");
  EXPECT_TRUE(d.SkinCheck);

  // Removing the tone hides nothing; it puts the sprites of tone 1 back and clears the flag.
  d.DeleteSkin();
  EXPECT_EQ(must(d.Char).sprite(), d.SkinToneAssign[0]);
  EXPECT_EQ(spritePath(must(d.RightHand).sprite()), "hands/ch1");
  EXPECT_EQ(spritePath(must(d.LeftHand).sprite()), "handleft/ch1");
  EXPECT_FALSE(d.SkinCheck);
}

TEST_F(WardrobeTest, ASkinToneWithoutHandSpritesLeavesTheHandsUnset) {
  DressUp& d = loadDressingLevel();
  d.SkinToneChange(5);  // the content folder only has tones 1 to 3
  EXPECT_EQ(must(d.RightHand).sprite(), nullptr);
  EXPECT_EQ(must(d.LeftHand).sprite(), nullptr);
  // Missing hand sprites do not stop the change: the body still takes tone 5.
  EXPECT_EQ(must(d.Char).sprite(), d.SkinToneAssign[4]);
}

// One row per removal: the change it undoes, and the layer it hides.
struct RemovalCase {
  const char* removal;
  const char* change;
  // Such a category keeps its layer and gets a default sprite back, so there is no hidden layer to
  // check.
  ImageField hidden;  // nullptr: the category only swaps a sprite
  GlowsField glows;
  FlagField flag;
};
// DeleteSkirt is paired with FrokChange because it also takes off a frock. Its flag is nullptr
// since Toptrue survives that removal, which the defaults test below confirms.
const RemovalCase kRemovalCases[] = {
    {"DeleteDress", "DressChange", &DressUp::Dress, &DressUp::DressGlow, &DressUp::DressTrue},
    {"DeleteSkirt", "FrokChange", &DressUp::Frok, &DressUp::SkirtGlow, nullptr},
    {"DeleteTop", "TopChange", &DressUp::Top, &DressUp::TopGlow, &DressUp::Toptrue},
    {"DeleteGlasses", "GlassesChange", &DressUp::Glasses, &DressUp::GlassesGlow, &DressUp::GlassesCheck},
    {"DeleteBouqet", "BouquetsChange", &DressUp::Bouquet, &DressUp::BouquetGlow, nullptr},
    {"Deletewig", "HairChange", &DressUp::HairNew, &DressUp::HairsGlow, &DressUp::Wigcheck},
    {"DeleteNeclace", "NecklaceChange", &DressUp::Necklace, &DressUp::NecklaceGlow, &DressUp::NeclaceCheck},
    {"DeleteBraclet", "BracletChange", &DressUp::Braclet, &DressUp::BracletGlow, &DressUp::BracletCheck},
    {"DeleteEaring", "EaringChange", &DressUp::Earings, &DressUp::EaringsGlow, &DressUp::EaringCheck},
    {"DeleteSkin", "SkinToneChange", nullptr, &DressUp::SkinToneGlow, &DressUp::SkinCheck},
    {"DeleteBlush", "BlushChange", &DressUp::Blush, &DressUp::BlushGlow, &DressUp::BlushCheck},
    {"DeleteEyeShade", "EyeChange", nullptr, &DressUp::EyeShadeGlow, &DressUp::EyeShadecheck},
    {"DeleteLips", "LipsStickChange", nullptr, &DressUp::LipsGlow, &DressUp::LipsCheck},
    {"DeleteCROWN", "CrownChange", &DressUp::Crown, &DressUp::CrownGlow, &DressUp::CrownCheck},
    {"DeleteShoes", "ShoesChange", &DressUp::Shoes, &DressUp::ShoesGlow, &DressUp::ShoesCheck},
    {"DeleteBags", "BagsChange", &DressUp::Bag, &DressUp::BagsGlow, &DressUp::BagCheck},
    {"DeleteGlove", "GloveChange", &DressUp::Gloves, &DressUp::GloveGlow, nullptr},
};

TEST_F(WardrobeTest, ARemovalHidesTheItemClearsTheFlagAndLeavesTheHighlight) {
  for (const RemovalCase& c : kRemovalCases) {
    SCOPED_TRACE(c.removal);
    DressUp& d = loadDressingLevel();
    d.call(c.change, 3);
    // Drops the sound of the change itself, so that an empty record afterwards speaks for the
    // removal alone.
    audio_->clearPlayed();
    d.call(c.removal);
    if (c.hidden) {
      EXPECT_FALSE(shown(d.*c.hidden));
    }
    if (c.flag) {
      EXPECT_FALSE(d.*c.flag);
    }
    // Item 3 was chosen, hence index 2.
    EXPECT_TRUE(highlighted((d.*c.glows)[2])) << "the removed item's button stays marked";
    EXPECT_TRUE(audio_->played().empty()) << "removals are silent";
  }
}

TEST_F(WardrobeTest, RemovalsBringBackTheDefaults) {
  DressUp& d = loadDressingLevel();
  d.HairChange(2);
  d.EyeChange(2);
  d.LipsStickChange(2);
  // Frock 13 is used because it brings a back piece, which DeleteSkirt must hide along with the
  // frock.
  d.FrokChange(13);
  d.Deletewig();
  d.DeleteEyeShade();
  d.DeleteLips();
  d.DeleteSkirt();
  EXPECT_TRUE(shown(d.OldHair));
  // Eye shade and lips are compared by sprite, not visibility, because their removal swaps the
  // default sprite back in.
  EXPECT_EQ(must(d.eyeShade).sprite(), d.DefaultEye);
  EXPECT_EQ(must(d.Lips).sprite(), d.DefaultLips);
  EXPECT_TRUE(shown(d.DefaultDress));
  EXPECT_FALSE(shown(d.FrokB13));
  EXPECT_TRUE(d.Toptrue) << "removing the skirt or frock keeps the flag";
}

}  // namespace
}  // namespace level_test
