// A background load of a scene file runs in steps over several frames, holds at 0.9
// until activation is allowed, decodes the images the scene shows when asked to, and
// a broken file fails the load without touching the running scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/resources/resources.h"
#include "engine/scene/file_scene_source.h"
#include "engine/runtime_setup.h"
#include "engine/ui/ui.h"
#include "support/scene_fixture.h"

namespace {

using testing_support::SceneContent;

// Builds a runtime over the fixture's content. The data directory's name depends on `decode`, so
// the two passes of a test that tries both settings do not share one. Each test writes its scenes
// and build list before calling this.
std::unique_ptr<engine::Runtime> runtimeOn(const SceneContent& content, bool decode) {
  engine::RuntimeOptions o;
  o.dataDir = content.content().parent_path() / (decode ? "data-decode" : "data");
  o.contentDirs = {content.content()};
  o.logToFile = false;
  o.decodeImagesWhileLoading = decode;
  auto rt = std::make_unique<engine::Runtime>(o);
  engine::installStandardSystems(*rt);
  engine::registerBuildList(rt->scenes(), rt->resources());
  return rt;
}

TEST(SceneBackgroundLoadTest, StepsOverFramesAndDecodesShownImagesBeforeActivation) {
  SceneContent content("background-load");
  content.sprite("a/shown");
  content.sprite("a/listed");
  content.write("scenes/build.json", R"(["First", "Second"])");
  content.scene("First", R"([{"name": "A"}])");
  content.scene("Second", R"([{"name": "B", "components": [{"type": "Image", "sprite": "a/shown"}]}])");
  // Both passes load the same content in a fresh runtime; the only result that may differ is
  // whether the sprite is decoded by the time the load is held.
  for (const bool decode : {false, true}) {
    SCOPED_TRACE(decode);
    auto rt = runtimeOn(content, decode);
    ASSERT_TRUE(rt->loadSceneNow("First"));
    auto op = rt->scenes().loadAsync("Second");
    // Set before the first frame runs, so the load has no chance to activate inside the loop
    // below.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int frame = 0; frame < 8; ++frame) {
      rt->advanceFixed();
      progress.push_back(op->progress);
    }
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LT(progress.front(), 0.9f);  // not done in the first frame
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_EQ(rt->activeSceneName(), "First");
    // Checked while First is still active. First shows no image, so a decoded sprite can only be
    // the background load's work.
    EXPECT_EQ(rt->resources().sprite("a/shown")->decoded(), decode);
    op->allowSceneActivation = true;
    // The held load has nothing left to build, so one frame is enough to make Second the active
    // scene.
    rt->advanceFixed();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(rt->activeSceneName(), "Second");
    EXPECT_NE(rt->find("B"), nullptr);
  }
}

TEST(SceneBackgroundLoadTest, ABrokenSceneFailsItsLoadAndTheRunningSceneStays) {
  SceneContent content("background-load-broken");
  content.write("scenes/build.json", R"(["First", "Broken"])");
  content.scene("First", R"([{"name": "A"}])");
  // The file is well-formed and on the build list; what fails the load is the component type that
  // nothing registers.
  content.scene("Broken", R"([{"name": "B", "components": [{"type": "NoSuchType"}]}])");
  auto rt = runtimeOn(content, false);
  ASSERT_TRUE(rt->loadSceneNow("First"));
  auto op = rt->scenes().loadAsync("Broken");
  rt->runFrames(6);
  // A failed load also counts as done, so code that waits on `isDone` ends and must then look at
  // `failed`.
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->failed);
  EXPECT_EQ(rt->activeSceneName(), "First");
}

TEST(SceneBackgroundLoadTest, AHeldBackLoadNobodyKeepsIsDropped) {
  SceneContent content("background-load-dropped");
  content.write("scenes/build.json", R"(["First", "Second"])");
  content.scene("First", R"([{"name": "A"}])");
  content.scene("Second", R"([{"name": "B"}])");
  auto rt = runtimeOn(content, false);
  ASSERT_TRUE(rt->loadSceneNow("First"));
  auto kept = rt->scenes().loadAsync("Second");
  kept->allowSceneActivation = false;
  // The flag is set through a temporary handle that dies with this statement. Without the hold
  // this load could activate Second by itself, and the checks below would not show which load did
  // it.
  rt->scenes().loadAsync("Second")->allowSceneActivation = false;  // its handle is let go at once
  rt->runFrames(6);
  // An ASSERT, because `front()` on an empty list is undefined.
  ASSERT_EQ(rt->scenes().asyncLoads().size(), 1u);
  EXPECT_EQ(rt->scenes().asyncLoads().front(), kept);
  kept->allowSceneActivation = true;
  rt->advanceFixed();
  EXPECT_EQ(rt->activeSceneName(), "Second");
}

}  // namespace

// A background load builds a large scene in steps of a few hundred objects; the
// tree, its order and the references across steps come out as a load at once makes them.
TEST(SceneBackgroundLoadTest, ALargeSceneBuiltInStepsIsTheSceneBuiltAtOnce) {
  SceneContent content("background-load-large");
  std::string objects = "[";
  // Three groups of 250 items with one leaf each give 3 + 750 + 750 = 1,503 objects, and each item
  // holds one reference.
  for (int g = 0; g < 3; ++g) {
    objects += std::string(g ? "," : "") + R"({"name": "Group)" + std::to_string(g) + R"(", "children": [)";
    // Counts are unique (`g * 1000 + i`), so a swapped item shows. Targets lie in the next group,
    // in reverse: item 0 of group 0 points to Group1/Item249, which comes later in the file, while
    // group 2 points back to group 0.
    for (int i = 0; i < 250; ++i)
      objects += std::string(i ? "," : "") + R"({"name": "Item)" + std::to_string(i) +
                 R"(", "components": [{"type": "SceneTest.Probe", "count": )" + std::to_string(g * 1000 + i) +
                 R"(, "target": "Group)" + std::to_string((g + 1) % 3) + "/Item" + std::to_string(249 - i) +
                 R"("}], "children": [{"name": "Leaf"}]})";
    objects += "]}";
  }
  objects += "]";
  content.write("scenes/build.json", R"(["First", "Large"])");
  content.scene("First", R"([{"name": "A"}])");
  content.scene("Large", objects);
  // Writes the tree as text, one line per object in tree order, with a probe's count and its
  // target's path, or "-" when the target is unset. A lost object, a changed order or an
  // unresolved reference each makes the strings differ.
  auto describe = [](engine::Runtime& rt) {
    std::string out;
    engine::forEachInTree(rt.activeScene()->root(), [&out](engine::SceneObject& o) {
      out += o.path();
      if (auto* probe = o.get<testing_support::SceneProbe>())
        out += " " + std::to_string(probe->count) + ">" + (probe->target ? probe->target->path() : "-");
      out += "\n";
    });
    return out;
  };
  auto atOnce = runtimeOn(content, false);
  ASSERT_TRUE(atOnce->loadSceneNow("Large"));
  auto stepped = runtimeOn(content, false);
  ASSERT_TRUE(stepped->loadSceneNow("First"));
  auto op = stepped->scenes().loadAsync("Large");
  int frames = 0;
  // The cap of 50 ends the loop if the load never finishes, and the ASSERT then reports it.
  // `frames` ends up as the number of frames run.
  for (; frames < 50 && !op->isDone; ++frames) stepped->advanceFixed();
  ASSERT_TRUE(op->isDone);
  ASSERT_FALSE(op->failed);
  EXPECT_GT(frames, 6) << "1,503 objects and 750 references were built in one step";
  EXPECT_EQ(describe(*stepped), describe(*atOnce));
}
