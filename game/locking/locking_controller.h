#pragma once
// LockingController: the item locks of one event scene. When the scene starts it
// opens every item the player has bought before; a press on a lock overlay buys that
// item for coins at once.
//
// Terms:
//  - item button: the button of one wardrobe item. Its Button component is disabled
//    while the item is locked and enabled when it opens.
//  - lock overlay: a child of an item button, shown over it while locked, with its own
//    Button bound to LockedItems(price). Its object name is the item's unlock key: the
//    integer 1 stored under that name means bought. Overlays sharing a name share it.
//  - category pair: two parallel lists, item buttons and their overlays (element i of
//    both is the same item).
//
// The eight event classes (Locking<1> .. Locking<8>, registered as "Locking1" ..
// "Locking8") differ only in their data (see locking_table.h): which pairs they have
// and under which names, the start-up order of the restore operations, the event-wide
// unlock key of events 1, 4 and 5, and which panels a press closes.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_info.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"  // button.h needs it complete
#include "game/locking/locking_table.h"

namespace game {

class LockingController : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;
  using ObjectList = std::vector<ObjectRef>;

  // ---- category pairs: item buttons and their lock overlays; each event names the
  // ones it uses (an event without a category leaves its lists empty)
  ObjectList dressItems, dressOverlays, skirtItems, skirtOverlays, topItems, topOverlays, shoeItems, shoeOverlays,
      necklaceItems, necklaceOverlays, earringItems, earringOverlays, braceletItems, braceletOverlays,
      skinToneItems, skinToneOverlays, blushItems, blushOverlays, eyeShadeItems, eyeShadeOverlays, lipstickItems,
      lipstickOverlays, wigItems, wigOverlays, glassesItems, glassesOverlays, crownItems, crownOverlays, jeansItems,
      jeansOverlays, jacketItems, jacketOverlays, bagItems, bagOverlays, stickItems, stickOverlays;

  // ---- the purchase in progress and the panels it touches
  int count1 = 0;               // price of the last press
  ObjectRef NeedMoreCoinsPanel;  // shown when the balance is short
  ObjectRef Obj;                // the lock overlay pressed last
  std::string ObjName;          // its name: the unlock key
  engine::Ref<engine::Button> Objbtn;  // its button
  ObjectRef unlockAccess;       // its grandparent is hidden when the unlock panels close
  ObjectRef UnlockPanel, UnlockMakeUpPanel;

  const locking::LockingEvent& event() const { return *event_; }

  // Runs the event's restore operations in its start-up order.
  void start() override;
  // Opens the items of one category that are bought (or all of them when the
  // event-wide flag is 1). Reads only; writes nothing.
  void restore(locking::Category category);
  // A press on a lock overlay: the overlay is the control holding the selection.
  void LockedItems(int price);
  // Buys the overlay in Obj / Objbtn for count1 coins, or asks for more coins; a
  // count1 below 0 sells nothing.
  void BuyItems();

  ObjectList& items(locking::Category category);
  ObjectList& overlays(locking::Category category);

 protected:
  explicit LockingController(const locking::LockingEvent& event) : event_(&event) {}

  // Declares the fields and operations of one event's class.
  template <class T>
  static void describeEvent(engine::TypeBuilder<T>& t, const locking::LockingEvent& event);

 private:
  using RestoreOperation = void (LockingController::*)();
  struct PairMembers {
    ObjectList LockingController::*items;
    ObjectList LockingController::*overlays;
  };
  static PairMembers pairMembers(locking::Category category);
  static RestoreOperation restoreOperation(locking::Category category);
  template <locking::Category C>
  void restoreCategory() { restore(C); }

  void closeUnlockPanels(locking::PurchaseCloses which);

  const locking::LockingEvent* event_;
};

template <class T>
void LockingController::describeEvent(engine::TypeBuilder<T>& t, const locking::LockingEvent& event) {
  bool declared[locking::kCategoryCount] = {};
  for (const locking::CategoryEntry& entry : event.categories) {
    bool& done = declared[static_cast<std::size_t>(entry.category)];
    if (done) continue;  // a category restored by two operations declares its lists once
    done = true;
    const PairMembers pair = pairMembers(entry.category);
    t.template field<ObjectList>(entry.itemsField, pair.items)
        .template field<ObjectList>(entry.overlaysField, pair.overlays);
  }
  t.template field<int>("count1", &LockingController::count1)
      .template field<ObjectRef>("NeedMoreCoinsPanel", &LockingController::NeedMoreCoinsPanel)
      .template field<ObjectRef>("Obj", &LockingController::Obj)
      .template field<std::string>("ObjName", &LockingController::ObjName)
      .template field<engine::Ref<engine::Button>>("Objbtn", &LockingController::Objbtn)
      .template field<ObjectRef>("unlockAccess", &LockingController::unlockAccess)
      .template field<ObjectRef>("UnlockPanel", &LockingController::UnlockPanel)
      .template field<ObjectRef>("UnlockMakeUpPanel", &LockingController::UnlockMakeUpPanel);
  for (const locking::CategoryEntry& entry : event.categories)
    t.op(entry.operation, static_cast<void (T::*)()>(restoreOperation(entry.category)));
  t.op("LockedItems", static_cast<void (T::*)(int)>(&LockingController::LockedItems))
      .op("BuyItems", static_cast<void (T::*)()>(&LockingController::BuyItems));
}

// The controller of event N, registered as "LockingN".
template <int N>
class Locking final : public LockingController {
 public:
  Locking() : LockingController(locking::lockingEvent(N)) {}
  static void describe(engine::TypeBuilder<Locking>& t) { describeEvent(t, locking::lockingEvent(N)); }
};

using Locking1 = Locking<1>;
using Locking2 = Locking<2>;
using Locking3 = Locking<3>;
using Locking4 = Locking<4>;
using Locking5 = Locking<5>;
using Locking6 = Locking<6>;
using Locking7 = Locking<7>;
using Locking8 = Locking<8>;

}  // namespace game
