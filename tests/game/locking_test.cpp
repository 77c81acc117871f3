// Item locks of the event scenes: the eight controllers' names and start-up order,
// restoring bought items, and buying an item for coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/binding.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "engine/runtime_setup.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/level/dress_up.h"
#include "game/locking/locking_controller.h"
#include "game/state/game_manager.h"
#include "support/test_runtime.h"

namespace {

using engine::SceneObject;
using game::LockingController;

// Tests the eight locking controllers against a hand-kept table of categories, each with its
// restore operation, start-up position and field names per event. The fixture builds a small scene
// from a list of placements, so a test stores preferences, opens the scene to run the start-up
// restore, then presses an overlay or calls an operation and reads the result. An overlay's name
// is its preference key, and a stored 1 means bought. Stored values outlive a reload while scene
// objects do not, so the order of storing, opening and pressing decides what a test proves.
constexpr int kEvents = 8;
using PerEvent = std::array<const char*, kEvents>;
using Positions = std::array<int, kEvents>;

// Written out entry by entry, so the number of names has to follow kEvents.
constexpr PerEvent same(const char* name) { return {name, name, name, name, name, name, name, name}; }
// The same operation name wherever the category has a start-up position.
constexpr PerEvent where(const char* name, Positions at) {
  // The braces start all entries as nullptr.
  PerEvent out{};
  // Position 0 becomes nullptr, meaning the event lacks the category. Rows whose operation names
  // differ between events, or whose operation runs outside start-up, cannot be built this way and
  // are spelled out.
  for (int e = 0; e < kEvents; ++e) out[static_cast<std::size_t>(e)] = at[static_cast<std::size_t>(e)] ? name : nullptr;
  return out;
}

// The category table the way the level designers keep it: per category, the restore
// operation of each event (nullptr: none) and its position in that event's start-up
// order (0: not run at start).
struct CategoryRow {
  // A label of the test's own: it is appended to a prefix to form the preference key of a test
  // item.
  const char* category;
  PerEvent operation;
  // Positions count from 1 within one event, so they are read down a column of the table and not
  // along a row.
  Positions position;
  // May name fields even for events without the category; rowsOf drops those rows by their null
  // operation, so the names are not used.
  PerEvent items;
  PerEvent overlays;
};

// Entry n belongs to event n + 1. Event 6, for example, runs dresses 1, tops 2 and shoes 3,
// because its skirt entry is 0 and the later categories move up. Changing one event's order
// therefore means editing the same column in several arrays and in the rows below that carry their
// own positions.
constexpr Positions kDressAt{1, 1, 1, 1, 1, 1, 1, 1}, kSkirtAt{2, 2, 2, 2, 2, 0, 17, 2}, kTopAt{3, 3, 3, 0, 3, 2, 2, 3},
    kShoeAt{4, 4, 4, 3, 4, 3, 3, 4}, kNecklaceAt{5, 5, 5, 14, 5, 4, 4, 5}, kEarringAt{6, 6, 6, 4, 6, 5, 5, 6},
    kBraceletAt{7, 7, 7, 5, 7, 6, 6, 7}, kSkinAt{8, 8, 8, 6, 8, 7, 7, 8}, kBlushAt{9, 9, 9, 7, 9, 8, 8, 9},
    kEyeAt{10, 10, 10, 8, 10, 9, 9, 10}, kLipsAt{11, 11, 11, 9, 11, 10, 10, 11}, kWigAt{12, 12, 12, 10, 12, 11, 11, 12},
    kCrownAt{14, 0, 16, 13, 14, 14, 14, 16}, kBagAt{0, 16, 15, 12, 13, 13, 13, 15};

// One row stands for one operation, not one category, which is why event 5 has two stick rows over
// the same pair of lists.
const CategoryRow kCategories[] = {
    {"dresses", where("UnlockDressUpItemPurchased", kDressAt), kDressAt, same("AllLockedDress"), same("AllDressLockedimages")},
    {"skirts", where("AllSkirtsUnlocked", kSkirtAt), kSkirtAt, same("AllLockedSkirts"), same("AllLockedSkirtImage")},
    {"tops", where("AllTopsUnlock", kTopAt), kTopAt, same("AllLockedTops"), same("AllLockedTopImage")},
    {"shoes", where("AllShoesUnlocked", kShoeAt), kShoeAt, same("AllLockedShoes"), same("AllLockedShoesImage")},
    {"necklaces", where("UnlockNeclaces", kNecklaceAt), kNecklaceAt, same("AllLockedNeclace"), same("AllLockedNeclaceImage")},
    {"earrings", where("UnlockEarings", kEarringAt), kEarringAt, same("AllLockedEaring"), same("AllLockedEaringImage")},
    {"bracelets", where("UnlockBraclets", kBraceletAt), kBraceletAt, same("AllLockedBraclet"), same("AllLockedBracletImage")},
    {"skin tones", where("UnlockSkintone", kSkinAt), kSkinAt, same("AllSkinTone"), same("AllLockedSkinTone")},
    {"blushes", where("UnlockBlushes", kBlushAt), kBlushAt, same("AllLockedBlush"), same("AllLockedBlushImages")},
    {"eye shades", where("UnlockEyeShades", kEyeAt), kEyeAt, same("AllEyeShade"), same("AllShadeLockedimage")},
    {"lipsticks", where("UnlockLipsStick", kLipsAt), kLipsAt, same("AllLipsStick"), same("AllLockedLipsstick")},
    {"wigs", where("UnlockWigs", kWigAt), kWigAt, same("AllLockedWigs"), same("AllLockedWigsImage")},
    {"glasses",
     {"AllGlassesUnlocked", "AllGlassesUnlocked", nullptr, "UnlockGlasses", "UnlockGlasses", "UnlockGlasses",
      "UnlockGlasses", "UnlockGlasses"},
     {13, 14, 0, 15, 15, 15, 15, 17}, same("Allglasses"), same("AllLockedGlasses")},
    {"crowns", where("AllCrownUnlocked", kCrownAt), kCrownAt, same("AllCrowns"), same("AllLockedCrowns")},
    {"jeans",
     {"AllJeansUnlocked", "AllJeansUnlocked", nullptr, nullptr, nullptr, nullptr, "AllJeanUnlocked", nullptr},
     {15, 13, 0, 0, 0, 0, 18, 0},
     {"AllJeansbtn", "AllJeansShort", nullptr, nullptr, nullptr, nullptr, "AllJeans", nullptr},
     {"AllLockedjean", "AllLockedJeans", nullptr, nullptr, nullptr, nullptr, "AllLockedJeans", nullptr}},
    {"jackets",
     {nullptr, "AllJacketsUnlocked", "AllJacketsUnlocked", "AllJacketsUnlocked", "AllJacketsUnlocked",
      "UnlockJacketPurchased", "UnlockJacketPurchased", "AllJacketsUnlocked"},
     {0, 15, 14, 11, 16, 16, 16, 14}, same("AllJackets"), same("AllLockedJackets")},
    {"bags", where("AllBagsUnlocked", kBagAt), kBagAt, same("AllBags"), same("AllLockedBags")},
    {"sticks",
     {nullptr, nullptr, "AllSticksUnlocked", nullptr, "UnlockFlowersPurchased", "AllSticksUnlocked",
      "AllSticksUnlocked", "AllSticksUnlocked"},
     {0, 0, 13, 0, 17, 12, 12, 13}, same("AllSticks"), same("AllLockedSticks")},
    // event 5 can also restore its sticks under the other events' name, outside its start-up order
    {"sticks again", {nullptr, nullptr, nullptr, nullptr, "AllSticksUnlocked", nullptr, nullptr, nullptr},
     {0, 0, 0, 0, 0, 0, 0, 0}, same("AllSticks"), same("AllLockedSticks")},
};

// Declared by all eight controllers in addition to their category lists; the type test demands an
// exact match, so a new shared field belongs here.
const char* const kCommonFields[] = {"count1",  "NeedMoreCoinsPanel", "Obj",         "ObjName",
                                     "Objbtn",  "unlockAccess",       "UnlockPanel", "UnlockMakeUpPanel"};

// Events count from 1. An event of 0 would wrap round to a huge index.
std::size_t idx(int event) { return static_cast<std::size_t>(event - 1); }
std::string typeName(int event) { return "Locking" + std::to_string(event); }
// The rows an event has, in table order.
std::vector<const CategoryRow*> rowsOf(int event) {
  std::vector<const CategoryRow*> out;
  for (const CategoryRow& r : kCategories)
    if (r.operation[idx(event)]) out.push_back(&r);
  // The pointers stay valid because they refer to the constant table, which lives as long as the
  // program.
  return out;
}

// Records the order in which lock overlays are hidden.
std::vector<std::string>& hiddenOrder() {
  // One list serves all recorders in all tests, so it has to be cleared before a start-up is
  // measured; restart does that.
  static std::vector<std::string> order;
  return order;
}
// Sits on each test overlay and notes its name when it is switched off. Since the name is the key,
// the list shows the order in which the controller opened items.
class HideRecorder : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<HideRecorder>&) {}
  void onDisable() override { hiddenOrder().push_back(object().name()); }
};
const engine::TypeRegistrar<HideRecorder> hideRecorderRegistrar{"LockingTest.HideRecorder"};

// Resolves object paths from the names the test gave them.
class NameResolver : public engine::FieldResolver {
 public:
  std::map<std::string, SceneObject*> objects;
  SceneObject* object(const std::string& path) override {
    auto it = objects.find(path);
    // An unknown path raises an error, so a mistake in the scene setup surfaces at once and not as
    // an empty field.
    if (it == objects.end()) throw engine::FieldError("no object " + path);
    return it->second;
  }
  // The tests set only object references, so a request for a sprite or a sound is treated as an
  // error.
  const engine::Sprite* sprite(const std::string& path) override { throw engine::FieldError("no sprite " + path); }
  const engine::Sound* sound(const std::string& path) override { throw engine::FieldError("no sound " + path); }
};

// One item with its lock overlay. Empty list names: the overlay is in no category pair.
struct Placement {
  std::string itemsField;
  std::string overlaysField;
  // Also the preference key, so two placements with the same key share one stored purchase.
  std::string key;  // the overlay's name
};

// An event scene: a level controller with click and item sounds, the locking
// controller of the event, its panels, and the placed items (button disabled,
// overlay shown). The scene is rebuilt from the same placements on every load.
class LockingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game manager is a single shared instance; replacing it keeps state from an earlier test
    // out of this one.
    game::GameManager::instance() = game::GameManager{};
    // Must come before the next line, which fetches the audio system that this call installs.
    engine::installStandardSystems(*rt_);
    audio_ = rt_->system<engine::AudioSystem>();
    for (int i = 1; i <= 4; ++i) clicks_.emplace_back("click/" + std::to_string(i), "");
    for (int i = 1; i <= 5; ++i) itemSounds_.emplace_back("item/" + std::to_string(i), "");
  }

  // Loads the scene of `event` with these items and runs its first frame (start-up).
  void open(int event, std::vector<Placement> placements) {
    // Both members are set before loading because build reads them while the scene is being
    // created.
    event_ = event;
    placements_ = std::move(placements);
    const std::string scene = "LockTest" + std::to_string(event);
    // The source is registered once per event name. It captures the fixture and not the
    // placements, so opening the same event again with other items rebuilds from the new list
    // without registering anything.
    if (!rt_->scenes().has(scene))
      rt_->scenes().add(scene, std::make_shared<engine::FunctionSceneSource>(
                                   [this](engine::Scene& s, engine::Runtime&) { build(s); }));
    restart();
  }
  // The next start of the same scene.
  void restart() {
    if (!rt_->loadSceneNow("LockTest" + std::to_string(event_))) throw std::runtime_error("scene did not load");
    // Cleared after the load and before the first frame, so only overlays hidden by start-up are
    // recorded, not those switched off while the old scene was going away.
    hiddenOrder().clear();
    // Start-up runs in this frame. Preferences that it should see must be stored before open or
    // restart; anything stored later takes effect only through a press, a direct call or the next
    // start.
    rt_->advanceFixed();
  }

  // The press of a player on overlay i, whose button asks LockedItems(price).
  void press(std::size_t i, int price) {
    engine::Button& button = must(overlay(i).get<engine::Button>());
    engine::Binding call;
    call.target = &controller().object();
    call.behaviour = typeName(event_);
    call.operation = "LockedItems";
    call.arg = price;
    // Replaces the whole list, so repeated presses of one overlay do not pile up bindings and
    // LockedItems runs once per click.
    button.onClick = {call};
    // Sounds, log and device actions are cleared just before the click, so the checks that follow
    // see the effects of this press alone.
    audio_->clearPlayed();
    engine::log().clearHistory();
    rt_.device->clearRecordedActions();
    button.click();
    rt_->advanceFixed();  // one-shots reach the audio system in the late phase
  }

  LockingController& controller() { return must(controller_.get()); }
  SceneObject& overlay(std::size_t i) { return must(overlays_.at(i).get()); }
  // Open means both that the overlay is hidden and that the item's button works.
  bool itemOpen(std::size_t i) {
    SceneObject& o = overlay(i);
    return !o.activeSelf() && must(must(o.parent()).get<engine::Button>()).enabled();
  }
  // Not the plain opposite of itemOpen: an item with its overlay hidden but its button still
  // disabled is neither, so half-finished changes fail both checks.
  bool itemLocked(std::size_t i) {
    SceneObject& o = overlay(i);
    return o.activeSelf() && !must(must(o.parent()).get<engine::Button>()).enabled();
  }
  // The default of -1 tells a balance that was never stored from a balance of 0.
  int coins() { return rt_->prefs().getInt("TotalCoins", -1); }
  std::size_t soundsFrom(const std::string& prefix) const {
    // rfind with position 0 matches only at the start of the name, so it works as a prefix test.
    return static_cast<std::size_t>(std::count_if(audio_->played().begin(), audio_->played().end(),
                                                  [&](const auto& r) { return r.sound.rfind(prefix, 0) == 0; }));
  }
  std::vector<std::string> logLines() const {
    std::vector<std::string> out;
    for (const engine::LogMessage& m : engine::log().history()) out.push_back(m.text);
    return out;
  }

  // Turns a null pointer into an exception, which fails the running test with a message and lets
  // the others continue.
  template <class T>
  static T& must(T* p) {
    if (!p) throw std::runtime_error("missing scene object or component");
    return *p;
  }

  // Named after the running test, so tests in this fixture do not share a name.
  testing_support::TestRuntime rt_{"locking-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
  engine::AudioSystem* audio_ = nullptr;
  int event_ = 1;
  std::vector<Placement> placements_;
  engine::Ref<LockingController> controller_;
  std::vector<engine::Ref<SceneObject>> overlays_;
  engine::Ref<SceneObject> needMoreCoins_, unlockPanel_, unlockMakeUpPanel_, accessGrandparent_, accessParent_;
  // A panel's own active flag; a panel that is gone fails the test instead of crashing it.
  static bool activeSelf(const engine::Ref<SceneObject>& panel) {
    // The reference is read once and tested before use; a vanished panel adds a failure and counts
    // as inactive.
    SceneObject* object = panel.get();
    if (!object) ADD_FAILURE() << "the panel is gone";
    return object && object->activeSelf();
  }

 private:
  // Runs on each load, so it must rely only on the fixture's members and refresh the references
  // they hold. The order matters: objects are created and named first, and the controller's fields
  // are filled afterwards through those names.
  void build(engine::Scene& s) {
    SceneObject& root = s.root();
    NameResolver names;
    SceneObject& levelHost = root.createChild("Level");
    // Stops the source from playing by itself, which would disturb the sound counts.
    levelHost.add<engine::AudioSource>().playOnAwake = false;
    game::DressUp& level = levelHost.add<game::DressUp>();
    for (const engine::Sound& c : clicks_) level.SoundsArray.push_back(&c);
    for (const engine::Sound& t : itemSounds_) level.TaskArray.push_back(&t);

    SceneObject& host = root.createChild("Locks");
    // The event's controller is looked up by name at run time, so one build function serves all
    // eight types.
    const engine::TypeInfo* type = engine::TypeRegistry::instance().find(typeName(event_));
    // A cast to a reference throws if the named type is not a locking controller.
    auto& locking = dynamic_cast<LockingController&>(host.addComponent(must(type)));
    controller_ = &locking;

    // Creates a panel and enters it in the resolver under its own name, which is what lets
    // setField find it later.
    auto panel = [&](const std::string& name, bool shown, SceneObject& parent) -> SceneObject& {
      SceneObject& o = parent.createChild(name);
      o.setActive(shown);
      names.objects[name] = &o;
      return o;
    };
    // The coin panel starts hidden and the others shown, the reverse of what the tests expect
    // after a press, so that opening and closing are both visible.
    needMoreCoins_ = &panel("NeedMoreCoinsPanel", false, root);
    unlockPanel_ = &panel("UnlockPanel", true, root);
    unlockMakeUpPanel_ = &panel("UnlockMakeUpPanel", true, root);
    accessGrandparent_ = &panel("AccessOffer", true, root);
    // The frame sits between the offer and unlockAccess so that a test can tell which ancestor was
    // closed: the offer goes inactive while the frame keeps its own flag.
    accessParent_ = &panel("AccessFrame", true, *accessGrandparent_.get());
    panel("unlockAccess", true, *accessParent_.get());
    // Field and object carry the same name here, hence the repeated argument.
    for (const char* field : {"NeedMoreCoinsPanel", "UnlockPanel", "UnlockMakeUpPanel", "unlockAccess"})
      setField(locking, field, field, names);

    // The old references belong to the previous load; without this, index 0 would still mean an
    // overlay of the scene before.
    overlays_.clear();
    std::map<std::string, nlohmann::json> lists;
    for (std::size_t i = 0; i < placements_.size(); ++i) {
      const Placement& p = placements_[i];
      const std::string itemPath = "Item" + std::to_string(i);
      SceneObject& item = root.createChild(itemPath);
      item.add<engine::UiImage>();
      // Disabled from the start to match a locked item, so an enabled button later proves that the
      // controller acted.
      item.add<engine::Button>().setEnabled(false);
      // The overlay must be a child of its item, because the checks reach the item's button
      // through the overlay's parent.
      SceneObject& lock = item.createChild(p.key);
      lock.add<engine::UiImage>();
      lock.add<engine::Button>();
      lock.add<HideRecorder>();
      overlays_.push_back(&lock);
      names.objects[itemPath] = &item;
      names.objects[itemPath + "/" + p.key] = &lock;
      // An unlisted item is still built and can be pressed, but the controller's lists do not know
      // it.
      if (p.overlaysField.empty()) continue;
      // Both paths are appended in the same step, so entry i of the overlay list belongs to entry
      // i of the item list. The first push_back turns the empty JSON value into an array.
      lists[p.itemsField].push_back(itemPath);
      lists[p.overlaysField].push_back(itemPath + "/" + p.key);
    }
    for (const auto& [field, paths] : lists) setField(locking, field, paths, names);
  }

  static void setField(LockingController& c, const std::string& field, const nlohmann::json& value, NameResolver& names) {
    // Fields are set through the type description, as text names, so a name that this event's
    // controller lacks raises an error.
    const engine::FieldInfo* info = c.type().field(field);
    if (!info) throw std::runtime_error(c.type().name + " has no field " + field);
    info->set(c, value, names);
  }

  // A deque does not move its elements when it grows at the end, and build hands out pointers to
  // them. The name prefixes are what soundsFrom counts by.
  std::deque<engine::Sound> clicks_, itemSounds_;
};

// One item per category of the event, each with its own key.
std::vector<Placement> onePerCategory(int event, const std::string& keyPrefix, bool startUpOnly) {
  std::vector<Placement> out;
  for (const CategoryRow* r : rowsOf(event)) {
    // Leaves out operations that are not part of start-up, which in this table means only the
    // second stick row of event 5.
    if (startUpOnly && r->position[idx(event)] == 0) continue;
    out.push_back({r->items[idx(event)], r->overlays[idx(event)], keyPrefix + r->category});
  }
  return out;
}
// Dresses serve as the default category because all eight events have them.
Placement dress(const std::string& key) { return {"AllLockedDress", "AllDressLockedimages", key}; }

// The comparison is exact in both directions: a missing or an additional field or operation fails.
// Multisets are used so that a name declared twice is noticed as well.
TEST(LockingTypes, EachEventDeclaresExactlyItsPairsTheCommonFieldsAndItsOperations) {
  for (int event = 1; event <= kEvents; ++event) {
    SCOPED_TRACE(typeName(event));
    const engine::TypeInfo* type = engine::TypeRegistry::instance().find(typeName(event));
    ASSERT_NE(type, nullptr);
    std::multiset<std::string> expectedFields(std::begin(kCommonFields), std::end(kCommonFields));
    std::multiset<std::string> expectedOps{"LockedItems", "BuyItems"};
    std::set<std::string> pairs;
    for (const CategoryRow* r : rowsOf(event)) {
      expectedOps.insert(r->operation[idx(event)]);
      // insert reports whether the pair is new. In event 5 both stick rows name the same lists, so
      // the fields are expected once but the two operations separately.
      if (pairs.insert(r->overlays[idx(event)]).second) {
        expectedFields.insert(r->items[idx(event)]);
        expectedFields.insert(r->overlays[idx(event)]);
      }
    }
    std::multiset<std::string> fields, ops;
    for (const engine::FieldInfo& f : type->fields) fields.insert(f.name);
    for (const engine::OperationInfo& o : type->operations) ops.insert(o.name);
    EXPECT_EQ(fields, expectedFields);
    EXPECT_EQ(ops, expectedOps);
    const engine::OperationInfo* locked = type->operation("LockedItems");
    ASSERT_NE(locked, nullptr);
    // The lock buttons pass their price as an int, so the operation has to declare that kind of
    // argument.
    EXPECT_EQ(locked->arg, engine::ArgKind::Int);
    EXPECT_EQ(type->field("Objbtn")->kind, "component");
  }
}

TEST_F(LockingTest, StartUpRestoresTheCategoriesInTheEventsOrder) {
  for (int event = 1; event <= kEvents; ++event) {
    SCOPED_TRACE(typeName(event));
    std::vector<Placement> items = onePerCategory(event, "order-", true);
    // Every item is marked as bought before the scene opens, so each start-up operation hides
    // exactly one overlay and leaves one name in the record.
    for (const Placement& p : items) rt_->prefs().setInt(p.key, 1);
    std::vector<std::pair<int, std::string>> byPosition;
    for (const CategoryRow* r : rowsOf(event))
      if (r->position[idx(event)]) byPosition.emplace_back(r->position[idx(event)], std::string("order-") + r->category);
    // Pairs sort by position first, which turns table order into start-up order. In event 4
    // necklaces move from near the front to place 14, between crowns and glasses.
    std::sort(byPosition.begin(), byPosition.end());
    std::vector<std::string> expected;
    for (const auto& entry : byPosition) expected.push_back(entry.second);

    open(event, items);
    EXPECT_EQ(hiddenOrder(), expected);
    for (std::size_t i = 0; i < items.size(); ++i) EXPECT_TRUE(itemOpen(i)) << items[i].key;
  }
}

TEST_F(LockingTest, EachRestoreOperationOpensItsOwnPairOnly) {
  for (int event = 1; event <= kEvents; ++event) {
    // The event number in the prefix keeps one event's stored keys from opening items of the next.
    const std::string prefix = "op" + std::to_string(event) + "-";
    const std::vector<Placement> items = onePerCategory(event, prefix, false);
    open(event, items);
    for (const CategoryRow* r : rowsOf(event)) {
      const char* operation = r->operation[idx(event)];
      SCOPED_TRACE(typeName(event) + "." + operation);
      // The keys are deleted, the scene restarted, and only then are the keys stored again.
      // Start-up therefore finds nothing to open, and whatever opens afterwards is the work of the
      // one operation called. Storing them before the restart would open everything at once.
      for (const Placement& p : items) rt_->prefs().deleteKey(p.key);
      restart();
      for (const Placement& p : items) rt_->prefs().setInt(p.key, 1);
      controller().call(operation);
      for (std::size_t i = 0; i < items.size(); ++i) {
        // Compared by list and not by key, because in event 5 the two stick rows fill the same
        // pair and either operation opens both items.
        const bool ownPair = items[i].overlaysField == r->overlays[idx(event)];
        EXPECT_EQ(itemOpen(i), ownPair) << items[i].key;
        EXPECT_EQ(itemLocked(i), !ownPair) << items[i].key;
      }
    }
  }
}

TEST_F(LockingTest, OnlyAStoredOneOpensAnItem) {
  // The values 2 and -1 separate a test for exactly 1 from a test for non-zero or positive
  // numbers.
  const std::vector<std::pair<std::string, int>> stored{{"Two", 2}, {"Zero", 0}, {"Minus", -1}, {"One", 1}};
  std::vector<Placement> items;
  for (const auto& [key, value] : stored) {
    rt_->prefs().setInt(key, value);
    items.push_back(dress(key));
  }
  // Covers a key that is absent, as opposed to one stored as 0.
  items.push_back(dress("NeverStored"));
  open(2, items);
  EXPECT_TRUE(itemLocked(0));
  EXPECT_TRUE(itemLocked(1));
  EXPECT_TRUE(itemLocked(2));
  EXPECT_TRUE(itemOpen(3));
  EXPECT_TRUE(itemLocked(4));
  EXPECT_FALSE(rt_->prefs().hasKey("NeverStored")) << "start-up writes nothing";
}

TEST_F(LockingTest, AnEventWideFlagOpensEveryListedItemOfItsOwnEventOnly) {
  struct Case {
    int event;
    const char* key;
    int value;
    bool opens;
  };
  // Besides the three flags that work, the cases cover a value other than 1, the flag of another
  // event, and events 2 and 7 with a flag that is not theirs.
  const Case cases[] = {
      {1, "AllEvent1DressUpItems", 1, true},  {4, "AllEvent4DressUpItems", 1, true},
      {5, "AllEvent5DressUpItems", 1, true},  {4, "AllEvent4DressUpItems", 2, false},
      {4, "AllEvent1DressUpItems", 1, false}, {1, "AllEvent5DressUpItems", 1, false},
      {2, "AllEvent1DressUpItems", 1, false}, {7, "AllEvent4DressUpItems", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " in " + typeName(c.event));
    // Preferences carry over from case to case, so all three flags are removed before one is set.
    for (const char* key : {"AllEvent1DressUpItems", "AllEvent4DressUpItems", "AllEvent5DressUpItems"})
      rt_->prefs().deleteKey(key);
    rt_->prefs().setInt(c.key, c.value);
    const std::vector<Placement> items = onePerCategory(c.event, "whole-", false);
    open(c.event, items);
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(itemOpen(i), c.opens) << items[i].key;
      EXPECT_EQ(itemLocked(i), !c.opens) << items[i].key;
      // The event-wide flag opens items without recording them as bought one by one; their own
      // keys stay absent.
      EXPECT_FALSE(rt_->prefs().hasKey(items[i].key));
    }
  }
}

TEST_F(LockingTest, APurchaseTakesThePriceOpensTheItemStoresItAndClosesTheEventsPanels) {
  struct Case {
    int event;
    int balance, price, left;
  };
  std::vector<Case> cases;
  // Balance and price are equal here, so having exactly enough coins must be accepted and leave 0.
  for (int event = 1; event <= kEvents; ++event) cases.push_back({event, 120, 120, 0});
  // A price of 0 still opens and stores the item while the balance stays at 30.
  cases.push_back({3, 30, 0, 30});
  cases.push_back({6, 500, 75, 425});
  for (const Case& c : cases) {
    SCOPED_TRACE(typeName(c.event) + " price " + std::to_string(c.price));
    // The case before has bought this key, and without the deletion start-up would already open
    // the item.
    rt_->prefs().deleteKey("Gown");
    open(c.event, {dress("Gown")});
    rt_->prefs().setInt("TotalCoins", c.balance);
    press(0, c.price);

    EXPECT_EQ(coins(), c.left);
    EXPECT_EQ(rt_->prefs().getInt("Gown"), 1);
    EXPECT_TRUE(itemOpen(0));
    // The lines are compared in full and in order, including the missing space before the key. The
    // balance is logged after the deduction, so 500 coins and a price of 75 give 425.
    EXPECT_EQ(logLines(), (std::vector<std::string>{"selected obj isGown", "PlayerPref coins wala = " + std::to_string(c.left),
                                                    "Item Purchased by Coin"}));
    // The controller keeps the price, the key and the overlay of the last press in its fields,
    // which is how LockedItems passes the choice on to the purchase.
    EXPECT_EQ(controller().count1, c.price);
    EXPECT_EQ(controller().ObjName, "Gown");
    EXPECT_EQ(controller().Obj.get(), &overlay(0));
    EXPECT_FALSE(activeSelf(unlockPanel_));
    // The event 5 controller closes only UnlockPanel, so the offer and the make-up panel stay open
    // there.
    const bool allPanels = c.event != 5;
    EXPECT_EQ(activeSelf(accessGrandparent_), !allPanels);
    EXPECT_EQ(activeSelf(unlockMakeUpPanel_), !allPanels);
    // Only the grandparent is switched off; the frame disappears with it but its own flag remains
    // set.
    EXPECT_TRUE(activeSelf(accessParent_));
    EXPECT_FALSE(activeSelf(needMoreCoins_));
    EXPECT_TRUE(rt_.device->vibrations().empty());
    EXPECT_EQ(soundsFrom("click/"), 1u);
    EXPECT_EQ(soundsFrom("item/"), 1u);

    // Shows that the purchase was stored and not just applied to the scene, since the restart
    // builds all items locked again.
    restart();
    EXPECT_TRUE(itemOpen(0)) << "bought items stay open at the next start";
  }
}

TEST_F(LockingTest, AShortBalanceAsksForCoinsAndChangesNothingElse) {
  for (int event = 1; event <= kEvents; ++event) {
    SCOPED_TRACE(typeName(event));
    open(event, {dress("Gown")});
    // One coin less than the price, the closest balance that must be refused.
    rt_->prefs().setInt("TotalCoins", 99);
    press(0, 100);

    EXPECT_EQ(logLines(), (std::vector<std::string>{"selected obj isGown", "Not enough coins"}));
    EXPECT_TRUE(activeSelf(needMoreCoins_));
    EXPECT_EQ(rt_.device->vibrations(), std::vector<int>{50});
    EXPECT_EQ(coins(), 99);
    EXPECT_FALSE(rt_->prefs().hasKey("Gown"));
    EXPECT_TRUE(itemLocked(0));
    EXPECT_EQ(soundsFrom("click/"), 1u);
    // The click is heard in either case, but the item sound belongs to a completed purchase.
    EXPECT_EQ(soundsFrom("item/"), 0u);
    // only the event-7 controller closes the unlock panels after every press
    const bool closed = event == 7;
    EXPECT_EQ(activeSelf(unlockPanel_), !closed);
    EXPECT_EQ(activeSelf(accessGrandparent_), !closed);
    EXPECT_EQ(activeSelf(unlockMakeUpPanel_), !closed);
  }
}

TEST_F(LockingTest, OverlaysSharingANameShareOneFlag) {
  // The two placements sit in different categories but have the same key, so they depend on the
  // same stored value.
  open(3, {dress("Twin"), {"AllBags", "AllLockedBags", "Twin"}});
  rt_->prefs().setInt("TotalCoins", 200);
  press(0, 150);
  EXPECT_TRUE(itemOpen(0));
  EXPECT_TRUE(itemLocked(1)) << "a purchase opens only the pressed overlay at once";
  // At the next start both categories read the key Twin, find 1, and open their item.
  restart();
  EXPECT_TRUE(itemOpen(0));
  EXPECT_TRUE(itemOpen(1));
}

TEST_F(LockingTest, AnUnlistedOverlayIsBoughtButNotRestored) {
  // With empty list names the overlay exists in the scene but in none of the controller's lists.
  open(8, {{"", "", "Stray"}});
  rt_->prefs().setInt("TotalCoins", 50);
  press(0, 40);
  EXPECT_TRUE(itemOpen(0));
  EXPECT_EQ(coins(), 10);
  // The purchase works from the pressed overlay itself and needs no list, whereas the restore goes
  // through the lists and so leaves this item locked after the restart.
  EXPECT_EQ(rt_->prefs().getInt("Stray"), 1);
  restart();
  EXPECT_TRUE(itemLocked(0));
}

TEST_F(LockingTest, BuyingWithoutAPressTakesNoCoins) {
  open(1, {dress("Gown")});
  rt_->prefs().setInt("TotalCoins", 100);
  // Called directly, without LockedItems having chosen an item first; the call must return without
  // taking coins or opening anything.
  controller().call("BuyItems");
  EXPECT_EQ(coins(), 100);
  EXPECT_TRUE(itemLocked(0));
}

}  // namespace
