// Lifecycle order, activation, deferred destroy and cloning of scene objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "support/test_runtime.h"

using namespace engine;
using testing_support::TestRuntime;

namespace {

// LifecycleTest points this at its own list for the length of one test. While it is null, as in
// the plain TEST cases, recorders write nothing.
std::vector<std::string>* gEvents = nullptr;

// Records every lifecycle call as "<name>.<call>".
class Recorder : public Behaviour {
 public:
  std::string id = "?";
  // This reference, the peer and the list cover an object, a component and a list of objects: the
  // three shapes the clone test expects to be remapped.
  Ref<SceneObject> target;
  Ref<Recorder> peer;
  std::vector<Ref<SceneObject>> list;
  int updates = 0;
  // The clone test depends on these registrations: it expects the copy to carry the id and the
  // remapped references.
  static void describe(TypeBuilder<Recorder>& t) {
    t.field("id", &Recorder::id).field("target", &Recorder::target).field("peer", &Recorder::peer).field("list", &Recorder::list);
  }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override {
    ++updates;
    note("update");
  }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

 private:
  // The id is read when the call happens, so it must be set before awake() or the event shows up
  // under "?".
  void note(const char* what) {
    if (gEvents) gEvents->push_back(id + "." + what);
  }
};
DRESSUP_COMPONENT(Recorder, "Test.Recorder")

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gEvents = &events; }
  // The test body and its local runtime are finished by now. The list dies with the fixture, so
  // the pointer must not outlive it.
  void TearDown() override { gEvents = nullptr; }
  // The id is set after add(), so use this while a scene is being built or on an inactive object,
  // before awake() has run.
  static Recorder& addRecorder(SceneObject& o, std::string id) {
    auto& r = o.add<Recorder>();
    r.id = std::move(id);
    return r;
  }
  // Hands over the events so far and leaves the list empty, so a check sees only what happened
  // since the last one.
  std::vector<std::string> take() { return std::exchange(events, {}); }
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(LifecycleTest, LoadedSceneAwakesAndEnablesEverythingBeforeAnyStart) {
  TestRuntime rt("lifecycle-load");
  rt.load("S", [](Scene& s, Runtime&) {
    auto& a = s.root().createChild("A");
    addRecorder(a, "a");
    auto& b = a.createChild("B");
    addRecorder(b, "b");
    auto& hidden = s.root().createChild("Hidden");
    // An object that is inactive at load gets no lifecycle call at all, so "h" must not appear in
    // the lists below.
    hidden.setActive(false);
    addRecorder(hidden, "h");
  });
  // Awake and enable come as a pair per object, parent before child. Start is held back until the
  // next frame, where both starts come before the first update.
  EXPECT_EQ(take(), (Events{"a.awake", "a.enable", "b.awake", "b.enable"}));
  rt->advanceFixed();
  EXPECT_EQ(take(), (Events{"a.start", "b.start", "a.update", "b.update"}));
  rt->advanceFixed();
  EXPECT_EQ(take(), (Events{"a.update", "b.update"}));
}

// Keeps its own object across scene loads from awake(), as a long-lived manager does.
class KeepSelf : public Behaviour {
 public:
  static void describe(TypeBuilder<KeepSelf>&) {}
  void awake() override {
    if (gEvents) gEvents->push_back("keeper.awake");
    // Marks the object while the scene's objects are still being woken, which is the situation the
    // next test checks.
    runtime().keepOnLoad(object());
  }
};
DRESSUP_COMPONENT(KeepSelf, "Test.KeepSelf")

TEST_F(LifecycleTest, ObjectKeptOnLoadFromAwakeDoesNotSkipItsSiblings) {
  TestRuntime rt("lifecycle-keep-from-awake");
  rt.load("S", [](Scene& s, Runtime&) {
    s.root().createChild("Keeper").add<KeepSelf>();
    // If marking the keeper changed the list being walked, the sibling right after it would be the
    // one to miss its awake. A second sibling shows that the walk also reaches the end.
    addRecorder(s.root().createChild("Next"), "next");
    addRecorder(s.root().createChild("Last"), "last");
  });
  EXPECT_EQ(take(), (Events{"keeper.awake", "next.awake", "next.enable", "last.awake", "last.enable"}));
  rt->advanceFixed();
  EXPECT_EQ(take(), (Events{"next.start", "last.start", "next.update", "last.update"}));
  EXPECT_TRUE(rt->find("Keeper")->keepOnLoad());
}

TEST_F(LifecycleTest, ObjectShownMidFrameStartsInTheNextFrame) {
  TestRuntime rt("lifecycle-midframe");
  SceneObject* hidden = nullptr;
  rt.load("S", [&](Scene& s, Runtime&) {
    hidden = &s.root().createChild("Hidden");
    hidden->setActive(false);
    addRecorder(*hidden, "h");
  });
  // A whole frame with the object hidden must leave no event behind.
  rt->advanceFixed();
  EXPECT_TRUE(take().empty());
  hidden->setActive(true);  // between frames, as a button press would
  // Awake and enable run inside setActive() itself, while start waits for the next frame and comes
  // just before the first update.
  EXPECT_EQ(take(), (Events{"h.awake", "h.enable"}));
  rt->advanceFixed();
  EXPECT_EQ(take(), (Events{"h.start", "h.update"}));
  hidden->setActive(false);
  hidden->setActive(true);
  EXPECT_EQ(take(), (Events{"h.disable", "h.enable"}));  // awake and start happen once
}

TEST_F(LifecycleTest, DisabledComponentAwakesButIsNotEnabledOrStarted) {
  TestRuntime rt("lifecycle-disabled");
  Recorder* r = nullptr;
  rt.load("S", [&](Scene& s, Runtime&) {
    r = &addRecorder(s.root().createChild("A"), "a");
    // The object stays active and only the component is off. Awake depends on the object alone,
    // while enable, start and update also need the component to be enabled.
    r->setEnabled(false);
  });
  rt->advanceFixed();
  EXPECT_EQ(take(), (Events{"a.awake"}));
  r->setEnabled(true);
  rt->advanceFixed();
  // Awake isn't repeated here: it already ran while the component was off.
  EXPECT_EQ(take(), (Events{"a.enable", "a.start", "a.update"}));
}

// A reference made from a raw handle resolves only to an entity of its type: scene
// objects (a final type, checked by exact type) and components (checked by cast).
TEST(RefTest, ResolvesOnlyToAnEntityOfItsType) {
  SceneObject object("O");
  Recorder& recorder = object.add<Recorder>();
  EXPECT_EQ(Ref<SceneObject>(object.handle()).get(), &object);
  // The handle is valid but belongs to a component, so a reference to a scene object must come
  // back null and not as a wrongly typed pointer.
  EXPECT_EQ(Ref<SceneObject>(recorder.handle()).get(), nullptr);
  EXPECT_EQ(Ref<Recorder>(recorder.handle()).get(), &recorder);
  // A base type is accepted too, because components are checked by cast.
  EXPECT_EQ(Ref<Component>(recorder.handle()).get(), &recorder);
  EXPECT_EQ(Ref<Recorder>(object.handle()).get(), nullptr);
  // A default handle refers to nothing and resolves to null.
  EXPECT_EQ(Ref<SceneObject>(Handle{}).get(), nullptr);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheSubtree) {
  TestRuntime rt("lifecycle-destroy");
  SceneObject* parent = nullptr;
  rt.load("S", [&](Scene& s, Runtime&) {
    parent = &s.root().createChild("P");
    addRecorder(*parent, "p");
    addRecorder(parent->createChild("C"), "c");
  });
  rt->advanceFixed();
  // Throws away the events of loading and of the first frame.
  take();
  // A Ref can still be asked about the child after it is gone, which a raw pointer could not.
  Ref<SceneObject> child(parent->child(0));
  // Only marks the object: no event is sent and the child still resolves until the frame has run.
  parent->destroy();
  EXPECT_TRUE(child) << "still there until the end of the frame";
  EXPECT_TRUE(take().empty());
  rt->advanceFixed();
  // Both objects still get this frame's update. Then the parent is disabled and destroyed, and
  // after it the child.
  EXPECT_EQ(take(), (Events{"p.update", "c.update", "p.disable", "p.destroy", "c.disable", "c.destroy"}));
  EXPECT_FALSE(child);
  EXPECT_EQ(rt->find("P"), nullptr);
}

TEST_F(LifecycleTest, CloneRemapsReferencesInsideTheSubtreeOnly) {
  TestRuntime rt("lifecycle-clone");
  SceneObject *outside = nullptr, *tmpl = nullptr;
  rt.load("S", [&](Scene& s, Runtime&) {
    outside = &s.root().createChild("Outside");
    tmpl = &s.root().createChild("Template");
    auto& inner = tmpl->createChild("Inner");
    auto& innerRec = addRecorder(inner, "inner");
    auto& r = addRecorder(*tmpl, "tmpl");
    // The target, the peer and the first list entry point inside the template, so the copy must
    // point to its own parts. The second list entry and the inner target point outside and must
    // stay as they are.
    r.target = Ref<SceneObject>(&inner);
    r.peer = Ref<Recorder>(&innerRec);
    r.list = {Ref<SceneObject>(&inner), Ref<SceneObject>(outside)};
    innerRec.target = Ref<SceneObject>(outside);
  });
  take();
  SceneObject& copy = rt->instantiate(*tmpl, *outside);
  auto* rec = copy.get<Recorder>();
  SceneObject* copyInner = copy.findChild("Inner");
  ASSERT_NE(rec, nullptr);
  ASSERT_NE(copyInner, nullptr);
  EXPECT_EQ(rec->target.get(), copyInner);
  EXPECT_EQ(rec->peer.get(), copyInner->get<Recorder>());
  // Checked with ASSERT because the next lines index into the list.
  ASSERT_EQ(rec->list.size(), 2u);
  EXPECT_EQ(rec->list[0].get(), copyInner);
  EXPECT_EQ(rec->list[1].get(), outside);
  EXPECT_EQ(copyInner->get<Recorder>()->target.get(), outside);
  EXPECT_EQ(tmpl->get<Recorder>()->target.get(), tmpl->findChild("Inner")) << "the original is untouched";
  // The ids show that the fields were copied before awake(). The root comes first although Inner's
  // recorder was added earlier: the order follows the tree, not the order of adding.
  EXPECT_EQ(take(), (Events{"tmpl.awake", "tmpl.enable", "inner.awake", "inner.enable"}));
}

TEST_F(LifecycleTest, SceneChangeDestroysOldObjectsButKeepsThoseMarked) {
  TestRuntime rt("lifecycle-scene-change");
  SceneObject* kept = nullptr;
  rt.load("First", [&](Scene& s, Runtime& r) {
    addRecorder(s.root().createChild("Gone"), "gone");
    kept = &s.root().createChild("Kept");
    addRecorder(*kept, "kept");
    (void)r;
  });
  // Marks the object after loading, from outside, where KeepSelf does it from its own awake().
  rt->keepOnLoad(*kept);
  rt->scenes().add("Second", std::make_shared<FunctionSceneSource>([](Scene& s, Runtime&) {
    addRecorder(s.root().createChild("New"), "new");
  }));
  rt->advanceFixed();
  take();
  // Only asks for the switch: the old scene stays active until the next frame has ended.
  rt->scenes().load("Second");
  EXPECT_EQ(rt->activeSceneName(), "First") << "the switch waits for the end of the frame";
  rt->advanceFixed();
  EXPECT_EQ(rt->activeSceneName(), "Second");
  // Looks for single events and not for the whole list, which leaves the order between old and new
  // objects open.
  const Events e = take();
  EXPECT_NE(std::find(e.begin(), e.end(), "gone.destroy"), e.end());
  EXPECT_EQ(std::find(e.begin(), e.end(), "kept.destroy"), e.end());
  EXPECT_NE(rt->find("Kept"), nullptr);
  EXPECT_NE(rt->find("New"), nullptr);
  EXPECT_EQ(rt->find("Gone"), nullptr);
}

TEST(SceneObjectTest, FindsByPathNameAndTag) {
  TestRuntime rt("find");
  rt.load("S", [](Scene& s, Runtime&) {
    auto& panel = s.root().createChild("Panel");
    panel.createChild("Child").setTag("Item");
    panel.createChild("Other").setTag("Item");
    // Two objects named "Leaf" under different parents make the bare name ambiguous, while the
    // full path "B/Leaf" still fits just one.
    s.root().createChild("A").createChild("Leaf");
    s.root().createChild("B").createChild("Leaf");
  });
  ASSERT_NE(rt->find("Panel/Child"), nullptr);
  EXPECT_EQ(rt->find("Panel/Child")->path(), "Panel/Child");
  EXPECT_EQ(rt->find("Other"), rt->find("Panel/Other")) << "a unique name also finds the object";
  EXPECT_EQ(rt->find("Leaf"), nullptr) << "an ambiguous name finds nothing";
  EXPECT_NE(rt->find("B/Leaf"), nullptr);
  EXPECT_EQ(rt->find("Panel/Missing"), nullptr);
  EXPECT_EQ(rt->findAllWithTag("Item").size(), 2u);
  // Children are indexed in the order they were created, so index 1 is the second one.
  EXPECT_EQ(rt->find("Panel")->child(1)->name(), "Other");
  EXPECT_EQ(rt->find("Panel")->childCount(), 2u);
}

TEST(SceneObjectTest, WorldPositionFollowsParentRotationAndScale) {
  SceneObject parent("P");
  parent.setLocalPosition({100, 50, 0});
  parent.setLocalEulerAngles({0, 0, 90});
  parent.setLocalScale({2, 2, 1});
  SceneObject& child = parent.createChild("C");
  child.setLocalPosition({10, 0, 0});
  // Scale comes first, then rotation, then the parent's position: (10, 0) becomes (20, 0), a
  // quarter turn makes it (0, 20), and adding (100, 50) gives (100, 70).
  const Vec3 w = child.position();
  EXPECT_NEAR(w.x, 100, 1e-3);
  EXPECT_NEAR(w.y, 70, 1e-3);
  // Setting a world position has to undo the same steps. For the origin the local position becomes
  // (-25, 50): the offset (-100, -50) turned back is (-50, 100), then halved.
  child.setPosition({0, 0, 0});
  EXPECT_NEAR(child.position().x, 0, 1e-3);
  EXPECT_NEAR(child.position().y, 0, 1e-3);
}

}  // namespace
