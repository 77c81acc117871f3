#pragma once
// What makes one event's locking controller different from another's, as data: the
// wardrobe categories it covers (with the names its scene and bindings use), the order
// in which it restores them at scene start, whether the whole event can be unlocked by
// one stored flag, and which panels a press closes.
#include <cstddef>
#include <span>
#include <string_view>

namespace game::locking {

// Wardrobe categories that can carry item locks.
enum class Category {
  Dresses, Skirts, Tops, Shoes, Necklaces, Earrings, Bracelets, SkinTones, Blushes,
  EyeShades, Lipsticks, Wigs, Glasses, Crowns, Jeans, Jackets, Bags, Sticks,
};
inline constexpr std::size_t kCategoryCount = 18;

// One restore operation of an event: the category pair it works on, under this
// event's names.
struct CategoryEntry {
  Category category;
  const char* operation;      // restore operation name
  const char* itemsField;     // array of item buttons
  const char* overlaysField;  // array of lock overlays, element i sits on item button i
  bool atStart = true;        // false: callable by name, but not part of the start-up order
};

enum class PurchaseCloses { AllUnlockPanels, UnlockPanelOnly };

struct LockingEvent {
  int number = 0;
  std::string_view wholeEventKey;  // empty: the event cannot be unlocked as a whole
  PurchaseCloses afterPurchase = PurchaseCloses::AllUnlockPanels;
  bool closePanelsAfterEveryPress = false;  // also when the balance was short
  std::span<const CategoryEntry> categories;  // start-up order first
};

inline constexpr int kFirstEvent = 1;
inline constexpr int kLastEvent = 8;

// The data of event `number` (kFirstEvent..kLastEvent); throws std::out_of_range otherwise.
const LockingEvent& lockingEvent(int number);

}  // namespace game::locking
