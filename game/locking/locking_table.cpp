// The eight events' locking data. Each list is in start-up order; the twelve
// categories every event shares at the front keep the same names everywhere, the
// rest differ per event.
#include "game/locking/locking_table.h"

#include <array>
#include <stdexcept>
#include <string>

#include "game/state/keys.h"

namespace game::locking {
namespace {

using C = Category;

// After the category come the operation name, the field name of the item buttons and the field
// name of their overlays. The strings are what describeEvent registers, so their spelling, uneven
// capitals included, has to match what scenes refer to.
constexpr CategoryEntry kDresses{C::Dresses, "UnlockDressUpItemPurchased", "AllLockedDress", "AllDressLockedimages"};
constexpr CategoryEntry kSkirts{C::Skirts, "AllSkirtsUnlocked", "AllLockedSkirts", "AllLockedSkirtImage"};
constexpr CategoryEntry kTops{C::Tops, "AllTopsUnlock", "AllLockedTops", "AllLockedTopImage"};
constexpr CategoryEntry kShoes{C::Shoes, "AllShoesUnlocked", "AllLockedShoes", "AllLockedShoesImage"};
constexpr CategoryEntry kNecklaces{C::Necklaces, "UnlockNeclaces", "AllLockedNeclace", "AllLockedNeclaceImage"};
constexpr CategoryEntry kEarrings{C::Earrings, "UnlockEarings", "AllLockedEaring", "AllLockedEaringImage"};
constexpr CategoryEntry kBracelets{C::Bracelets, "UnlockBraclets", "AllLockedBraclet", "AllLockedBracletImage"};
constexpr CategoryEntry kSkinTones{C::SkinTones, "UnlockSkintone", "AllSkinTone", "AllLockedSkinTone"};
constexpr CategoryEntry kBlushes{C::Blushes, "UnlockBlushes", "AllLockedBlush", "AllLockedBlushImages"};
constexpr CategoryEntry kEyeShades{C::EyeShades, "UnlockEyeShades", "AllEyeShade", "AllShadeLockedimage"};
constexpr CategoryEntry kLipsticks{C::Lipsticks, "UnlockLipsStick", "AllLipsStick", "AllLockedLipsstick"};
constexpr CategoryEntry kWigs{C::Wigs, "UnlockWigs", "AllLockedWigs", "AllLockedWigsImage"};
constexpr CategoryEntry kCrowns{C::Crowns, "AllCrownUnlocked", "AllCrowns", "AllLockedCrowns"};
constexpr CategoryEntry kBags{C::Bags, "AllBagsUnlocked", "AllBags", "AllLockedBags"};
// Categories whose names change between events.
constexpr CategoryEntry kGlassesEarly{C::Glasses, "AllGlassesUnlocked", "Allglasses", "AllLockedGlasses"};
// Same category and list fields as kGlassesEarly, with another operation name. Events 1 and 2 use
// the early one, events 4 to 8 this one, and event 3 has no glasses.
constexpr CategoryEntry kGlasses{C::Glasses, "UnlockGlasses", "Allglasses", "AllLockedGlasses"};
// The three jeans entries fill the same C++ lists and differ only in registered names: events 1
// and 2 share the operation name but not the field names, and event 7 has its own operation name.
constexpr CategoryEntry kJeans1{C::Jeans, "AllJeansUnlocked", "AllJeansbtn", "AllLockedjean"};
constexpr CategoryEntry kJeans2{C::Jeans, "AllJeansUnlocked", "AllJeansShort", "AllLockedJeans"};
constexpr CategoryEntry kJeans7{C::Jeans, "AllJeanUnlocked", "AllJeans", "AllLockedJeans"};
constexpr CategoryEntry kJackets{C::Jackets, "AllJacketsUnlocked", "AllJackets", "AllLockedJackets"};
// Events 6 and 7 use this operation name; the list fields are those of kJackets.
constexpr CategoryEntry kJacketsPurchased{C::Jackets, "UnlockJacketPurchased", "AllJackets", "AllLockedJackets"};
constexpr CategoryEntry kSticks{C::Sticks, "AllSticksUnlocked", "AllSticks", "AllLockedSticks"};
// Flowers reuse the Sticks category and its lists, so in event 5 this operation restores the same
// items as AllSticksUnlocked.
constexpr CategoryEntry kFlowers{C::Sticks, "UnlockFlowersPurchased", "AllSticks", "AllLockedSticks"};
// The closing false keeps this entry out of start(). Event 5 lists it after kFlowers, which
// already restores the category, so a second run at start would only repeat that work. Fields are
// declared from the first entry of a category, so both entries must name the same two lists.
constexpr CategoryEntry kSticksNotAtStart{C::Sticks, "AllSticksUnlocked", "AllSticks", "AllLockedSticks", false};

// The array size is deduced from the entries, so adding a category to an event means adding one
// entry at the position where it should be restored.
constexpr std::array kEvent1{kDresses, kSkirts, kTops, kShoes, kNecklaces, kEarrings, kBracelets, kSkinTones,
                             kBlushes, kEyeShades, kLipsticks, kWigs, kGlassesEarly, kCrowns, kJeans1};
constexpr std::array kEvent2{kDresses, kSkirts, kTops, kShoes, kNecklaces, kEarrings, kBracelets, kSkinTones,
                             kBlushes, kEyeShades, kLipsticks, kWigs, kJeans2, kGlassesEarly, kJackets, kBags};
constexpr std::array kEvent3{kDresses, kSkirts, kTops, kShoes, kNecklaces, kEarrings, kBracelets, kSkinTones,
                             kBlushes, kEyeShades, kLipsticks, kWigs, kSticks, kJackets, kBags, kCrowns};
// No tops here, so topItems and topOverlays stay empty and no field or operation is registered for
// them. Necklaces are restored near the end instead of after the shoes.
constexpr std::array kEvent4{kDresses, kSkirts, kShoes, kEarrings, kBracelets, kSkinTones, kBlushes, kEyeShades,
                             kLipsticks, kWigs, kJackets, kBags, kCrowns, kNecklaces, kGlasses};
constexpr std::array kEvent5{kDresses, kSkirts, kTops, kShoes, kNecklaces, kEarrings, kBracelets, kSkinTones,
                             kBlushes, kEyeShades, kLipsticks, kWigs, kBags, kCrowns, kGlasses, kJackets,
                             kFlowers, kSticksNotAtStart};
constexpr std::array kEvent6{kDresses, kTops, kShoes, kNecklaces, kEarrings, kBracelets, kSkinTones, kBlushes,
                             kEyeShades, kLipsticks, kWigs, kSticks, kBags, kCrowns, kGlasses, kJacketsPurchased};
// The list of event 6 in the same order, followed by skirts and jeans.
constexpr std::array kEvent7{kDresses, kTops, kShoes, kNecklaces, kEarrings, kBracelets, kSkinTones, kBlushes,
                             kEyeShades, kLipsticks, kWigs, kSticks, kBags, kCrowns, kGlasses, kJacketsPurchased,
                             kSkirts, kJeans7};
// The list of event 3 followed by glasses.
constexpr std::array kEvent8{kDresses, kSkirts, kTops, kShoes, kNecklaces, kEarrings, kBracelets, kSkinTones,
                             kBlushes, kEyeShades, kLipsticks, kWigs, kSticks, kJackets, kBags, kCrowns, kGlasses};

using P = PurchaseCloses;
// Rows must stay in event order, because lockingEvent() finds them by position and does not
// compare the number stored in the row. Event 5 is the one that closes just UnlockPanel after a
// purchase, and event 7 the one that closes the panels after each press, bought or not.
constexpr std::array<LockingEvent, 8> kEvents{{
    {1, keys::AllEvent1DressUpItems, P::AllUnlockPanels, false, kEvent1},
    {2, {}, P::AllUnlockPanels, false, kEvent2},
    {3, {}, P::AllUnlockPanels, false, kEvent3},
    {4, keys::AllEvent4DressUpItems, P::AllUnlockPanels, false, kEvent4},
    {5, keys::AllEvent5DressUpItems, P::UnlockPanelOnly, false, kEvent5},
    {6, {}, P::AllUnlockPanels, false, kEvent6},
    {7, {}, P::AllUnlockPanels, true, kEvent7},
    {8, {}, P::AllUnlockPanels, false, kEvent8},
}};

}  // namespace

// Returns a reference into static data, which matters because each controller keeps a pointer to
// its event for its whole life.
const LockingEvent& lockingEvent(int number) {
  // Checked before indexing, so a bad number raises an exception instead of reading outside the
  // array. Event 5 then reads the fifth row, index 4.
  if (number < kFirstEvent || number > kLastEvent)
    throw std::out_of_range("no locking data for event " + std::to_string(number));
  return kEvents[static_cast<std::size_t>(number - kFirstEvent)];
}

}  // namespace game::locking
