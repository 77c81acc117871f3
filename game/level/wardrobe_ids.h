#pragma once
// Names of the wardrobe's change and removal operations, used as indices into the
// wardrobe table (wardrobe_table.h) so that all of them share one implementation.
namespace game::wardrobe {

enum class Change {
  Dress, Skirt, Frok, Top, Ties, Glasses, Bouquet, Hair, Necklace, Braclet,
  Earing, SkinTone, Blush, Eye, Lips, Crown, Shoes, Bags, Glove,
};
inline constexpr int kChangeCount = static_cast<int>(Change::Glove) + 1;

enum class Removal {
  Dress, Skirt, Top, Glasses, Bouquet, Wig, Necklace, Braclet, Earing,
  Skin, Blush, EyeShade, Lips, Crown, Shoes, Bags, Glove,
};
inline constexpr int kRemovalCount = static_cast<int>(Removal::Glove) + 1;

}  // namespace game::wardrobe
