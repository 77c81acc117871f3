// Restoring bought items at scene start, and buying an item for coins.
#include "game/locking/locking_controller.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "game/level/dress_up.h"
#include "game/state/keys.h"

namespace game {
namespace {

constexpr int kShortBalanceVibrationMs = 50;
// Restoring compares with exactly this value, so any other stored number leaves an item locked.
constexpr int kBought = 1;

void setShown(engine::SceneObject* object, bool shown) {
  if (object) object->setActive(shown);
}

// Opens one item: its button reacts again and its overlay goes away.
void openItem(engine::SceneObject* item, engine::SceneObject* overlay) {
  if (item)
    if (engine::Button* button = item->get<engine::Button>()) button->setEnabled(true);
  setShown(overlay, false);
}

}  // namespace

using locking::Category;

// Maps a category to its two list members, so that restoring, describing and the accessors share
// one table.
LockingController::PairMembers LockingController::pairMembers(Category category) {
  using L = LockingController;
  // Indexed by the category's numeric value, so the rows must stand in the order of the Category
  // enumerators. A new category needs its row at the matching place.
  static constexpr std::array<PairMembers, locking::kCategoryCount> kPairs{{
      {&L::dressItems, &L::dressOverlays},       {&L::skirtItems, &L::skirtOverlays},
      {&L::topItems, &L::topOverlays},           {&L::shoeItems, &L::shoeOverlays},
      {&L::necklaceItems, &L::necklaceOverlays}, {&L::earringItems, &L::earringOverlays},
      {&L::braceletItems, &L::braceletOverlays}, {&L::skinToneItems, &L::skinToneOverlays},
      {&L::blushItems, &L::blushOverlays},       {&L::eyeShadeItems, &L::eyeShadeOverlays},
      {&L::lipstickItems, &L::lipstickOverlays}, {&L::wigItems, &L::wigOverlays},
      {&L::glassesItems, &L::glassesOverlays},   {&L::crownItems, &L::crownOverlays},
      {&L::jeansItems, &L::jeansOverlays},       {&L::jacketItems, &L::jacketOverlays},
      {&L::bagItems, &L::bagOverlays},           {&L::stickItems, &L::stickOverlays},
  }};
  return kPairs[static_cast<std::size_t>(category)];
}

// Gives the argument-free member function that restores one category, the form in which
// describeEvent registers the operations.
LockingController::RestoreOperation LockingController::restoreOperation(Category category) {
  // Builds one restoreCategory instance per category at compile time. Element i belongs to
  // category i, so this table needs no upkeep by hand when categories are added.
  static constexpr auto kOperations = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<RestoreOperation, sizeof...(I)>{&LockingController::restoreCategory<static_cast<Category>(I)>...};
  }(std::make_index_sequence<locking::kCategoryCount>{});
  return kOperations[static_cast<std::size_t>(category)];
}

LockingController::ObjectList& LockingController::items(Category category) { return this->*pairMembers(category).items; }

LockingController::ObjectList& LockingController::overlays(Category category) {
  return this->*pairMembers(category).overlays;
}

void LockingController::start() {
  // Follows the order of the event's entries. Those without atStart are skipped here but are still
  // registered as operations.
  for (const locking::CategoryEntry& entry : event_->categories)
    if (entry.atStart) restore(entry.category);
}

// Opens the bought items of one category and never locks any, so it can be run again without harm.
void LockingController::restore(Category category) {
  engine::PreferenceStore& prefs = runtime().prefs();
  // An event without a whole-event key leaves it empty, and the lookup is then skipped.
  const bool wholeEventOpen = !event_->wholeEventKey.empty() && prefs.getInt(event_->wholeEventKey, 0) == kBought;
  const ObjectList& itemList = items(category);
  const ObjectList& overlayList = overlays(category);
  for (std::size_t i = 0; i < overlayList.size(); ++i) {
    engine::SceneObject* overlay = overlayList[i].get();
    // With the whole event open, even an entry without an overlay gets its button enabled.
    // Otherwise the overlay is needed, because its name is the key to look up.
    if (!wholeEventOpen && (!overlay || prefs.getInt(overlay->name(), 0) != kBought)) continue;
    // The item list may be shorter than the overlay list; the overlay is then hidden without a
    // button to enable.
    openItem(i < itemList.size() ? itemList[i].get() : nullptr, overlay);
  }
}

// Stores the pressed overlay, its button, its name and the price in the fields BuyItems reads,
// then buys. With no selection these are emptied, and BuyItems refuses unless an earlier check has
// already stopped it.
void LockingController::LockedItems(int price) {
  engine::SceneObject* pressed = engine::Button::currentSelection(runtime());
  Obj = pressed;
  Objbtn = pressed ? pressed->get<engine::Button>() : nullptr;
  ObjName = pressed ? pressed->name() : std::string();
  engine::log().info("selected obj is" + ObjName);
  count1 = price;
  BuyItems();
  if (DressUp* level = DressUp::current()) level->SoundsPlay();
  // Runs after the purchase attempt whatever its outcome, so these events close their panels even
  // when the coins fell short.
  if (event_->closePanelsAfterEveryPress) closeUnlockPanels(locking::PurchaseCloses::AllUnlockPanels);
}

// Makes every check before the first write, so a refused purchase changes neither the coins nor
// the locks.
void LockingController::BuyItems() {
  // A price below 0 would pay the player for the item: a fault of the scene, refused.
  if (count1 < 0) {
    engine::log().error("Locking" + std::to_string(event_->number) + ": '" + ObjName + "' has the price " +
                        std::to_string(count1) + ", below 0: not sold");
    return;
  }
  engine::PreferenceStore& prefs = runtime().prefs();
  const int balance = prefs.getInt(keys::TotalCoins, 0);
  // A balance equal to the price is enough: 200 coins buy an item for 200 and leave 0, while 199
  // bring up the panel and a short vibration.
  if (balance < count1) {
    engine::log().info("Not enough coins");
    setShown(NeedMoreCoinsPanel.get(), true);
    runtime().device().vibrate(kShortBalanceVibrationMs);
    return;
  }
  const engine::Button* pressedButton = Objbtn.get();
  // The button's own object is preferred, and Obj serves when the pressed object has no Button.
  engine::SceneObject* overlay = pressedButton ? &pressedButton->object() : Obj.get();
  if (!overlay) {
    // Nothing was pressed (a call from outside a button): there is nothing to buy.
    engine::log().error("Locking" + std::to_string(event_->number) + ": BuyItems without a pressed lock overlay");
    return;
  }
  prefs.addInt(keys::TotalCoins, -count1);  // 0 <= count1 <= balance: no limit is passed
  engine::log().info("PlayerPref coins wala = " + std::to_string(prefs.getInt(keys::TotalCoins, 0)));
  // The overlay is a child of the item button, so its parent is what must react again. The overlay
  // itself is hidden further down.
  openItem(overlay->parent(), nullptr);
  // Stored under the overlay's name, the same key restore() reads. Other overlays with that name
  // stay visible until their category is restored.
  prefs.setInt(overlay->name(), kBought);
  engine::log().info("Item Purchased by Coin");
  setShown(overlay, false);
  closeUnlockPanels(event_->afterPurchase);
  if (DressUp* level = DressUp::current()) level->TaskPlay();
}

// Hides UnlockPanel in either case, and the other unlock panels unless only that one was asked
// for.
void LockingController::closeUnlockPanels(locking::PurchaseCloses which) {
  setShown(UnlockPanel.get(), false);
  if (which == locking::PurchaseCloses::UnlockPanelOnly) return;
  engine::SceneObject* access = unlockAccess.get();
  engine::SceneObject* accessParent = access ? access->parent() : nullptr;
  // The object to hide is two levels above unlockAccess; a gap anywhere in that chain ends in a
  // null, which setShown ignores.
  setShown(accessParent ? accessParent->parent() : nullptr, false);
  setShown(UnlockMakeUpPanel.get(), false);
}

}  // namespace game
