// Trigger contacts between 2D colliders: when they fire, for whom, and how
// switched-off or destroyed colliders leave the overlap set.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/trigger_system.h"
#include "support/test_runtime.h"

using namespace engine;
using testing_support::TestRuntime;

namespace {

using Events = std::vector<std::string>;
// Holds the running fixture's event list between SetUp and TearDown and null at other times.
// Probes are built by the scene and get no constructor arguments, so they reach the list through
// this global and test it before writing.
Events* gTriggerEvents = nullptr;

// Notes "<self><-<other>" for every onTriggerEnter it hears.
class TriggerProbe : public Behaviour {
 public:
  std::string label;
  // Set per probe before the scene goes live; the action runs after the note is pushed, so the
  // event that triggers it is still recorded.
  bool switchOffOther = false;
  bool destroyBoth = false;
  static void describe(TypeBuilder<TriggerProbe>&) {}
  void onTriggerEnter(Collider2D& other) override {
    if (gTriggerEvents) gTriggerEvents->push_back(label + "<-" + other.object().name());
    if (switchOffOther) other.object().setActive(false);
    if (destroyBoth) {
      object().destroy();
      other.object().destroy();
    }
  }
};
DRESSUP_COMPONENT(TriggerProbe, "Test.TriggerProbe")

// Two 100x100 boxes: A at the origin, B far to the right.
struct Pair {
  // Plain pointers into the loaded scene that own nothing. They are valid only while the
  // TestRuntime lives and the object has not been destroyed, so read no member through b after its
  // destroy has taken effect.
  Scene* scene = nullptr;
  SceneObject* a = nullptr;
  SceneObject* b = nullptr;
  Collider2D* colA = nullptr;
  Collider2D* colB = nullptr;
  TriggerProbe* probeA = nullptr;
  // Resets y and z to 0 as well. It acts on whatever b points to, which a configure function may
  // have changed.
  void moveB(float x) { b->setLocalPosition({x, 0, 0}); }
};

struct Box {
  SceneObject& object;
  Collider2D& collider;
  TriggerProbe& probe;
};

// Sets no size, so a box takes its 100x100 extent from the object's default rectangle: at x = 500
// it spans 450..550. The label equals the object name, which is why both ends of a note such as
// "A<-B" read alike.
Box addBox(SceneObject& parent, const std::string& name, float x) {
  SceneObject& o = parent.createChild(name);
  o.setLocalPosition({x, 0, 0});
  Collider2D& c = o.add<Collider2D>();
  TriggerProbe& probe = o.add<TriggerProbe>();
  probe.label = name;
  return {o, c, probe};
}

class TriggerTest : public ::testing::Test {
 protected:
  void SetUp() override { gTriggerEvents = &events; }
  void TearDown() override { gTriggerEvents = nullptr; }

  // Physics is installed before the scene loads, so the colliders meet an existing trigger system
  // when they go live. The configure function runs inside the load callback and may repoint
  // members of the Pair; the returned copy keeps those changes.
  Pair load(TestRuntime& rt, const std::function<void(Pair&)>& configure = {}) {
    installPhysics(*rt);
    Pair p;
    rt.load("T", [&](Scene& s, Runtime&) {
      p.scene = &s;
      Box a = addBox(s.root(), "A", 0);
      Box b = addBox(s.root(), "B", 500);
      p.a = &a.object;
      p.b = &b.object;
      p.colA = &a.collider;
      p.colB = &b.collider;
      p.probeA = &a.probe;
      if (configure) configure(p);
    });
    return p;
  }
  Events events;
};

struct TriggerCase {
  const char* name;
  std::function<void(Pair&)> configure;           // before the scene goes live
  std::vector<std::function<void(Pair&)>> frames;  // one action before each frame
  Events expected;
};

// Built once and shared; the lambdas capture nothing and work only on the Pair they are given.
// Worked example for the touching case: A spans -50..50, B at 100 spans 50..150 and only touches,
// while at 99 it starts at 49 and overlaps. In the world scale case A grows to -150..150 and
// reaches B's 100..200.
const std::vector<TriggerCase>& triggerCases() {
  static const std::vector<TriggerCase> cases = {
      {"overlap start fires once for both sides", {},
       {[](Pair& p) { p.moveB(50); }, [](Pair&) {}, [](Pair& p) { p.moveB(60); }},
       {"A<-B", "B<-A"}},
      {"separate and re-enter fires again", {},
       {[](Pair& p) { p.moveB(50); }, [](Pair& p) { p.moveB(500); }, [](Pair& p) { p.moveB(50); }},
       {"A<-B", "B<-A", "A<-B", "B<-A"}},
      {"touching edges are not an overlap", {},
       {[](Pair& p) { p.moveB(100); }, [](Pair& p) { p.moveB(99); }},
       {"A<-B", "B<-A"}},
      {"inactive collider never fires", [](Pair& p) { p.b->setActive(false); },
       {[](Pair& p) { p.moveB(50); }, [](Pair&) {}},
       {}},
      {"disabled collider component never fires", [](Pair& p) { p.colB->setEnabled(false); },
       {[](Pair& p) { p.moveB(50); }, [](Pair&) {}},
       {}},
      {"switched off mid-overlap fires again when back on", {},
       {[](Pair& p) { p.moveB(50); }, [](Pair& p) { p.b->setActive(false); }, [](Pair& p) { p.b->setActive(true); }},
       {"A<-B", "B<-A", "A<-B", "B<-A"}},
      {"two solid colliders do not trigger",
       [](Pair& p) {
         // Both flags must be cleared, because a single remaining trigger is enough to report to
         // both sides, as the next case shows.
         p.colA->isTrigger = false;
         p.colB->isTrigger = false;
       },
       {[](Pair& p) { p.moveB(50); }},
       {}},
      {"one trigger side is enough", [](Pair& p) { p.colA->isTrigger = false; },
       {[](Pair& p) { p.moveB(50); }},
       {"A<-B", "B<-A"}},
      {"world scale grows the box", {},
       {[](Pair& p) { p.moveB(150); }, [](Pair& p) { p.a->setLocalScale({3, 3, 1}); }},
       {"A<-B", "B<-A"}},
      {"scale of a parent counts too",
       [](Pair& p) {
         SceneObject& parent = p.scene->root().createChild("Parent");
         parent.setLocalPosition({150, 0, 0});
         // Repointing b lets the second frame reach the parent through it. At parent scale 3 the
         // box spans 0..300 and overlaps A's -50..50, yet still stays clear of the original B at
         // 450..550.
         p.b = &addBox(parent, "C", 0).object;  // spans 100..200 at scale 1
       },
       {[](Pair&) {}, [](Pair& p) { p.b->parent()->setLocalScale({3, 3, 1}); }},
       {"A<-C", "C<-A"}},
      {"collider size and offset replace the object's rectangle",
       [](Pair& p) {
         auto* c = p.colA;
         c->size = {20, 20, 0};
         // Moving the offset to 441 in the second frame shifts the span to 431..451, one unit into
         // B.
         c->offset = {440, 0, 0};  // spans 430..450; B spans 450..550
       },
       {[](Pair&) {}, [](Pair& p) { p.colA->offset = {441, 0, 0}; }},
       {"A<-B", "B<-A"}},
      {"a callback switching the other side off ends that delivery",
       [](Pair& p) { p.probeA->switchOffOther = true; },
       {[](Pair& p) { p.moveB(50); }, [](Pair&) {}},
       {"A<-B"}},
  };
  return cases;
}

TEST_F(TriggerTest, CasesFireExactlyTheExpectedEnters) {
  for (const TriggerCase& c : triggerCases()) {
    SCOPED_TRACE(c.name);
    // One fixture serves all the cases, so notes from the previous case must be dropped, while the
    // runtime and scene are built anew.
    events.clear();
    TestRuntime rt("trigger");
    Pair p = load(rt, c.configure);
    // Steps the untouched starting layout once, so a case also fails if its initial placement
    // already fires.
    rt->advanceFixed();
    for (const auto& frame : c.frames) {
      frame(p);
      rt->advanceFixed();
    }
    EXPECT_EQ(events, c.expected);
  }
}

TEST_F(TriggerTest, EveryComponentOfBothObjectsHearsTheEnter) {
  TestRuntime rt("trigger-components");
  load(rt, [](Pair& q) {
    q.a->add<TriggerProbe>().label = "A2";
    // A now spans 400..500 and overlaps B's 450..550 from the first step. The expected order is
    // A's probes as they were added, then B's.
    q.a->setLocalPosition({450, 0, 0});
  });
  rt->advanceFixed();
  EXPECT_EQ(events, (Events{"A<-B", "A2<-B", "B<-A"}));
}

TEST_F(TriggerTest, DestroyingOneSideMidOverlapLeavesTheSetCleanly) {
  TestRuntime rt("trigger-destroy");
  Pair p = load(rt);
  p.moveB(50);
  rt->advanceFixed();
  ASSERT_EQ(events.size(), 2u);
  TriggerSystem& triggers = rt.system<TriggerSystem>();
  // A pair counts as one overlap although both sides were notified.
  EXPECT_EQ(triggers.overlapCount(), 1u);

  p.b->destroy();
  // The destroy is deferred, so whole frames must run before the counts can drop.
  rt->runFrames(2);
  EXPECT_EQ(triggers.overlapCount(), 0u);
  EXPECT_EQ(triggers.colliderCount(), 1u);

  // A newcomer in the same place (the freed slot may be reused) is a new contact.
  addBox(p.scene->root(), "C", 50);
  // C spans 0..100 and overlaps A, so a stale entry left by B would suppress these two enters.
  rt->advanceFixed();
  EXPECT_EQ(events, (Events{"A<-B", "B<-A", "A<-C", "C<-A"}));
}

TEST_F(TriggerTest, DestroyRequestedInsideTheCallbackIsSafe) {
  TestRuntime rt("trigger-destroy-callback");
  Pair p = load(rt, [](Pair& q) { q.probeA->destroyBoth = true; });
  p.moveB(50);
  rt->runFrames(3);
  // Destroy is deferred to the end of the frame, so the other side still hears it.
  EXPECT_EQ(events, (Events{"A<-B", "B<-A"}));
  EXPECT_EQ(rt->find("A"), nullptr);
  EXPECT_EQ(rt.system<TriggerSystem>().colliderCount(), 0u);
  EXPECT_EQ(rt.system<TriggerSystem>().overlapCount(), 0u);
}

TEST_F(TriggerTest, InstallingAfterLoadEnrolsActiveCollidersOnly) {
  TestRuntime rt("trigger-late-install");
  rt.load("T", [](Scene& s, Runtime&) {
    addBox(s.root(), "A", 0);
    addBox(s.root(), "B", 50);
    // Hidden would span -30..70 and overlap both others, so any extra event or a count of 3 would
    // expose it being enrolled.
    addBox(s.root(), "Hidden", 20).object.setActive(false);
  });
  // Here the order is the reverse of the fixture's load: the system has to pick up colliders that
  // are already live. A second install must return the same system.
  TriggerSystem& triggers = installPhysics(*rt);
  EXPECT_EQ(&installPhysics(*rt), &triggers);
  EXPECT_EQ(triggers.colliderCount(), 2u);
  rt->advanceFixed();
  EXPECT_EQ(events, (Events{"A<-B", "B<-A"}));
}

TEST(Collider2DBox, RotatedObjectIsCoveredByItsAxisAlignedBounds) {
  TestRuntime rt("trigger-rotated");
  Collider2D* c = nullptr;
  rt.load("T", [&](Scene& s, Runtime&) {
    SceneObject& o = s.root().createChild("R");
    o.setSize({200, 100});
    o.setLocalPosition({10, 20, 0});
    o.setLocalEulerAngles({0, 0, 90});
    c = &o.add<Collider2D>();
  });
  // A quarter turn swaps the 200x100 extents, giving half sizes of 50 and 100 around (10, 20): x
  // -40..60 and y -80..120. The tolerance absorbs rounding in the rotation. No physics is
  // installed, since the box comes from the collider and its object alone.
  const Box2 box = c->worldBox();
  EXPECT_NEAR(box.min.x, 10 - 50, 1e-3);
  EXPECT_NEAR(box.max.x, 10 + 50, 1e-3);
  EXPECT_NEAR(box.min.y, 20 - 100, 1e-3);
  EXPECT_NEAR(box.max.y, 20 + 100, 1e-3);
}

}  // namespace
