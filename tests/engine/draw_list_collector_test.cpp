// The incremental draw list against a fresh collection, frame after frame, under
// random changes of every kind the collector follows or falls back on.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/ui/collect_draw_list.h"
#include "engine/ui/draw_list_collector.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "support/test_runtime.h"
#include "ui_test_scene.h"

using namespace engine;
using testing_support::TestRuntime;

namespace {

// A few canvases of nested images and texts, sprites outside them, an emitter.
void buildScene(Scene& s, Runtime&) {
  // The third argument c % 2 runs 0, 1, 0, so Canvas0 and Canvas2 are made with the same value and
  // differ from Canvas1.
  for (int c = 0; c < 3; ++c) {
    SceneObject& canvas = ui_test::makeCanvas(s.root(), "Canvas" + std::to_string(c), c % 2);
    for (int i = 0; i < 4; ++i) {
      SceneObject& panel = ui_test::makeImage(canvas, "Panel" + std::to_string(i), {10.0f * i, 5, 0}, {50, 40});
      for (int k = 0; k < 3; ++k) {
        SceneObject& item = ui_test::makeImage(panel, "Item" + std::to_string(k), {3.0f * k, -2, 0}, {20, 10});
        // Item1 of a panel carries a Text beside its image. The second test looks up
        // Canvas2/Panel3/Item1 and uses its Text unchecked, so this condition and the names must
        // stay in step with it.
        if (k == 1) item.add<Text>().setText("item " + std::to_string(k));
      }
    }
  }
  // Must come after the loops, because the result of find is dereferenced at once and
  // Canvas1/Panel2 has to exist by then.
  SceneObject& emitter = s.root().find("Canvas1/Panel2")->createChild("Emitter");
  ParticleSystem& ps = emitter.add<ParticleSystem>();
  ps.rate = 30;
  for (int i = 0; i < 2; ++i) {
    SceneObject& o = s.root().createChild("World" + std::to_string(i));
    o.add<SpriteRenderer>().setSortingOrder(i);
  }
}

// The root is left out, so whatever the mutator picks has a parent to be detached from. The
// pointers are raw and go stale once the tree changes, so the list is gathered again for each
// change.
std::vector<SceneObject*> objectsBelow(SceneObject& root) {
  std::vector<SceneObject*> out;
  forEachInTree(root, [&](SceneObject& o) {
    if (&o != &root) out.push_back(&o);
  });
  return out;
}

// Draws its choices from one generator seeded by the test, so the seed and frame in a failure
// message are enough to replay the same run of changes.
struct Mutator {
  Runtime& rt;
  std::mt19937 random;

  // The distribution includes both ends, hence n - 1: below(4) gives 0 to 3. n must be at least 1.
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
  float between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); }
  template <class T>
  T* anyWith(const std::vector<SceneObject*>& all) {
    // Tries eight random picks instead of searching, so null can come back even when some object
    // has a T. Callers then report that nothing was changed.
    for (int tries = 0; tries < 8; ++tries)
      if (T* t = all[static_cast<std::size_t>(below(static_cast<int>(all.size())))]->get<T>()) return t;
    return nullptr;
  }

  // Switches back on what is off, so that the scene keeps drawing.
  void revive(const std::vector<SceneObject*>& all) {
    // Walks from the front and stops after each object with a chance of one in three, so about
    // three objects are restored per call and early ones far more often. The fourth object, for
    // example, is reached in 8 of 27 calls.
    for (SceneObject* o : all) {
      if (!o->activeSelf()) o->setActive(true);
      for (std::size_t i = 0; i < o->componentCount(); ++i) o->component(i)->setEnabled(true);
      if (UiImage* img = o->get<UiImage>(); img && img->color().a == 0) img->setAlpha(1);
      if (below(3) == 0) return;
    }
  }

  // One random change; returns what it was, for the failure message.
  std::string change() {
    // Objects kept on load are listed from the persistent scene as well, otherwise Canvas2 and
    // what hangs below it would never be changed in the random test.
    std::vector<SceneObject*> all = objectsBelow(rt.activeScene()->root());
    for (SceneObject* kept : objectsBelow(rt.persistentScene().root())) all.push_back(kept);
    SceneObject& o = *all[static_cast<std::size_t>(below(static_cast<int>(all.size())))];
    // Of the sixteen values, 13 and 14 both revive and 15 falls to default, so reviving is twice
    // as likely as any other change. That offsets the cases that switch things off.
    switch (below(16)) {
      case 0:
        o.setLocalPosition({between(-50, 50), between(-50, 50), 0});
        return "move " + o.path();
      case 1:
        o.setLocalScale({between(0.5f, 2), between(0.5f, 2), 1});
        return "scale " + o.path();
      case 2:
        o.setLocalEulerAngles({0, 0, between(-90, 90)});
        return "rotate " + o.path();
      case 3:
        o.setSize({between(1, 80), between(1, 80)});
        return "resize " + o.path();
      case 4:
        if (UiImage* img = anyWith<UiImage>(all)) {
          // One time in three the alpha is exactly 0, a value the continuous range would hardly
          // ever hit. revive looks for this same exact 0.
          img->setColor({between(0, 1), between(0, 1), between(0, 1), below(3) == 0 ? 0.0f : between(0, 1)});
          return "colour " + img->object().path();
        }
        return "no image";
      case 5:
        if (Text* t = anyWith<Text>(all)) {
          static const char* texts[] = {"", "a", "longer text", "xy", "twelve chars"};
          t->setText(texts[below(5)]);
          return "text " + t->object().path();
        }
        return "no text";
      case 6: {  // spawn a copy of something drawn somewhere else
        SceneObject& parent = *all[static_cast<std::size_t>(below(static_cast<int>(all.size())))];
        // An object cannot be copied into itself or its own subtree, and one that holds a Canvas
        // itself is not copied at all.
        if (parent.isDescendantOf(o) || &parent == &o || o.get<Canvas>()) return "no spawn";
        rt.instantiate(o, parent);
        return "spawn " + o.path() + " under " + parent.path();
      }
      case 7:
        // The floor of 40 keeps the scene from emptying over many frames, and subtrees holding a
        // canvas are spared so that the canvas cases keep something to work on.
        if (all.size() > 40 && !o.getInChildren<Canvas>(true)) {
          o.destroy();
          return "destroy " + o.path();
        }
        return "no destroy";
      case 8:
        o.setActive(!o.activeSelf());
        return "toggle " + o.path();
      case 9: {  // reorder among its siblings, or move under another object
        SceneObject* parent = o.parent();
        const bool canvas = o.getInChildren<Canvas>(true) != nullptr;  // canvases stay at the top
        SceneObject& target =
            below(2) || canvas ? *parent : *all[static_cast<std::size_t>(below(static_cast<int>(all.size())))];
        // Guards against a cycle: a target picked from the whole list may be the object itself or
        // lie below it. The object's own parent passes both checks.
        if (&target == &o || target.isDescendantOf(o)) return "no reorder";
        // The result of detachChild goes straight into addChild, so the object is out of its old
        // place before it enters the new one, even when both parents are the same.
        target.addChild(parent->detachChild(o));
        return "reparent " + o.path();
      }
      case 10:
        if (Canvas* c = anyWith<Canvas>(all)) {
          // Gives -1 to 2, so orders below zero occur and canvases often tie.
          c->setSortingOrder(below(4) - 1);
          return "sort " + c->object().path();
        }
        return "no canvas";
      case 11:
        if (Canvas* c = anyWith<Canvas>(all)) {
          c->setEnabled(!c->enabled());
          return "canvas on/off " + c->object().path();
        }
        return "no canvas";
      case 12:
        if (UiImage* img = anyWith<UiImage>(all)) {
          img->setEnabled(!img->enabled());
          return "image on/off " + img->object().path();
        }
        return "no image";
      case 13:
      case 14:
        revive(all);
        return "revive";
      default:
        if (SpriteRenderer* r = anyWith<SpriteRenderer>(all)) {
          r->setSortingOrder(below(3));
          r->setColor({1, 1, 1, between(0, 1)});
          return "world sprite " + r->object().path();
        }
        return "no sprite renderer";
    }
  }
};

// collectDrawList serves as the reference, while a single collector lives through all frames of a
// seed, so an error in what it carries over shows up at the frame where the lists first differ.
TEST(DrawListCollector, EqualsAFreshCollectionAfterEveryFrameOfRandomChanges) {
  for (const std::uint32_t seed : {20261225u, 7u, 99u}) {
    TestRuntime rt("draw-list-collector");
    rt.load("S", buildScene);
    rt->find("Canvas1/Panel2/Emitter")->get<ParticleSystem>()->play();
    rt->keepOnLoad(*rt->find("Canvas2"));  // a canvas among the objects kept on load
    DrawListCollector collector;
    Mutator mutate{*rt, std::mt19937(seed)};
    std::string lastChanges;
    // With 1500 frames the bound after the loop is 500: the collector must do fewer than 500 full
    // collections per seed.
    constexpr int kFrames = 1500;
    for (int frame = 0; frame < kFrames; ++frame) {
      lastChanges.clear();
      // below(4) is evaluated once, giving 0 to 3 changes. About a quarter of the frames change
      // nothing here, though the emitter may still move on.
      for (int k = mutate.below(4); k > 0; --k) lastChanges += mutate.change() + "; ";
      rt->advanceFixed();
      const DrawList& incremental = collector.collect(*rt);
      ASSERT_EQ(incremental, collectDrawList(*rt)) << "seed " << seed << " frame " << frame << " after: " << lastChanges;
      // The extra sprite goes into the collector's own list after the comparison. The next collect
      // has to drop it, or the following frame's comparison fails.
      if (frame % 7 == 0) collector.list().addSprite({});  // an overlay drawn on top of the frame
    }
    // The point of it: most frames are followed in place, not collected whole.
    EXPECT_LT(collector.fullCollections(), kFrames / 3u) << "seed " << seed;
  }
}

TEST(DrawListCollector, FollowsMovesSpawnsAndSwitchesWithoutCollectingEverything) {
  TestRuntime rt("draw-list-collector-quiet");
  rt.load("S", buildScene);
  DrawListCollector collector;
  // Collected once before the counter is read, so the initial work is part of the baseline and not
  // charged to the frames below.
  collector.collect(*rt);
  const std::uint64_t first = collector.fullCollections();
  SceneObject& panel = *rt->find("Canvas0/Panel1");
  SceneObject* spawned = nullptr;
  for (int frame = 0; frame < 20; ++frame) {
    panel.setLocalPosition({static_cast<float>(frame), 0, 0});
    // The length cycles through 0 to 4, so the text becomes empty at frames 0, 5, 10 and 15.
    rt->find("Canvas2/Panel3/Item1")->get<Text>()->setText(std::string(static_cast<std::size_t>(frame % 5), 'x'));
    // An odd frame destroys the copy made one frame earlier. The pointer is not used again until
    // the next even frame replaces it.
    if (frame % 2 == 0) spawned = &rt->instantiate(*rt->find("Canvas2/Panel0"), *rt->find("Canvas2"));
    else if (spawned) spawned->destroy();
    rt->find("Canvas1/Panel2/Item0")->get<UiImage>()->setEnabled(frame % 3 != 0);
    // Off at frames 1, 5, 9, 13 and 17, and on again one frame later, so whole subtrees leave and
    // return.
    rt->find("Canvas0/Panel3")->setActive(frame % 4 != 1);
    rt->advanceFixed();
    ASSERT_EQ(collector.collect(*rt), collectDrawList(*rt)) << "frame " << frame;
  }
  // Equality, not a bound: none of the twenty frames may fall back on a full collection.
  EXPECT_EQ(collector.fullCollections(), first);

  // Another scene: nothing of the old one is followed.
  rt.load("Other", [](Scene& s, Runtime&) { ui_test::makeImage(ui_test::makeCanvas(s.root(), "C"), "Only", {1, 2, 0}, {30, 30}); });
  rt->advanceFixed();
  EXPECT_EQ(collector.collect(*rt), collectDrawList(*rt));
  // The new scene holds one image under one canvas, so a count above one would mean entries left
  // over from the old scene.
  EXPECT_EQ(collector.list().size(), 1u);
}

}  // namespace
