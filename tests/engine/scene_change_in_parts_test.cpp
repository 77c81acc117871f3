// A scene change made in parts over display frames (what the window does) must
// give the game the frames one made at once gives: the same scene, the same frame
// count and frame ends, the same picture of the new scene, the same errors, with
// the images got ready on workers while the old scene stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/frame_observer.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/render/software_renderer.h"
#include "engine/render/software_texture_sink.h"
#include "engine/render/worker_texture_preparer.h"
#include "engine/runtime_setup.h"
#include "engine/scene/file_scene_source.h"
#include "engine/ui/draw_list_collector.h"
#include "engine/ui/sprite_texture_source.h"
#include "support/scene_fixture.h"

namespace {

using namespace engine;
using testing_support::SceneContent;

constexpr int kW = 270, kH = 480;  // a quarter of the canvas: native-size images are kept at a quarter

// A picture with detail at every texel, so that a copy made differently shows.
void writePicture(const SceneContent& content, const std::string& path, int w, int h) {
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.set(x, y, {static_cast<uint8_t>(x * 37 + y * 11), static_cast<uint8_t>(255 - x * 5), static_cast<uint8_t>(y * 9),
                       static_cast<uint8_t>((x + y) % 3 == 0 ? 0 : 120 + (x * y) % 136)});
  const auto file = content.content() / "sprites" / (path + ".png");
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(savePng(file, image));
}

class FrameEnds final : public FrameObserver {
 public:
  void beforeFrame(Runtime&, std::int64_t) override {}
  void afterFrame(Runtime& rt) override {
    ++ends;
    lastEndScene = rt.activeSceneName();
  }
  void pauseChanged(Runtime&, bool) override {}
  void command(Runtime&, const std::vector<std::string>&) override {}
  int ends = 0;
  std::string lastEndScene;
};

// A runtime on `content`, drawing into its own software renderer; with `inParts`
// its changes are made in parts and its images got ready by two workers.
struct Player {
  Player(const SceneContent& content, bool inParts, const std::string& dataName) {
    RuntimeOptions o;
    o.dataDir = content.content().parent_path() / dataName;
    o.contentDirs = {content.content()};
    o.logToFile = false;
    o.decodeImagesWhileLoading = true;
    rt = std::make_unique<Runtime>(o);
    installStandardSystems(*rt);
    registerBuildList(rt->scenes(), rt->resources());
    rt->setFrameObserver(&ends);
    if (inParts) {
      preparer = std::make_unique<WorkerTexturePreparer>(sink, 2);
      rt->setTexturePreparer(preparer.get());
      rt->setSceneChangesInParts(true);
    }
  }
  ~Player() {
    rt->setSceneChangesInParts(false);
    rt->setTexturePreparer(nullptr);
    rt->setFrameObserver(nullptr);
  }
  // A window's frame: the game's frame, or a part of a pending change (with a hang guard).
  void frame() {
    if (!rt->sceneChangePending()) {
      rt->advanceFixed();
      return;
    }
    if (++partFrames == 1) partsSince = std::chrono::steady_clock::now();
    ASSERT_LT(std::chrono::steady_clock::now() - partsSince, std::chrono::seconds(20)) << "the change never finished";
    if (!rt->continueSceneChange(std::chrono::steady_clock::now() + std::chrono::milliseconds(4)))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the workers' time, as a display frame's wait
  }
  Image picture() { return renderer.render(collector.collect(*rt), textures, kW, kH); }

  SoftwareRenderer renderer;
  SoftwareTextureSink sink{renderer, kW, kH};
  SpriteTextureSource textures{/*dropCopied=*/true};
  DrawListCollector collector;
  FrameEnds ends;
  std::unique_ptr<WorkerTexturePreparer> preparer;
  std::unique_ptr<Runtime> rt;
  int partFrames = 0;
  std::int64_t gameFrames = 0;
  int frameEnds = 0;
  std::chrono::steady_clock::time_point partsSince;
};

class SceneChangeInPartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log().clearHistory();
    writePicture(content, "a/old", 40, 30);
    writePicture(content, "a/new", 300, 200);
    writePicture(content, "a/small", 97, 61);
    content.write("scenes/build.json", R"(["First", "Second", "Broken"])");
    content.scene("First", R"([{"name": "A", "components": [{"type": "Image", "sprite": "a/old"}]}])");
    content.scene("Second", R"([
      {"name": "Canvas", "size": [1080, 1920], "components": [{"type": "Canvas"}], "children": [
        {"name": "B", "size": [600, 400], "components": [{"type": "Image", "sprite": "a/new"}]},
        {"name": "C", "position": [120, -300], "rotation": [0, 0, 15], "size": [97, 61],
         "components": [{"type": "Image", "sprite": "a/small", "color": [255, 200, 160, 230]}]},
        {"name": "Hidden", "active": false, "size": [40, 30], "components": [{"type": "Image", "sprite": "a/old"}]}]}])");
    content.scene("Broken", R"([{"name": "X", "components": [{"type": "NoSuchType"}]}])");
    atOnce = std::make_unique<Player>(content, false, "data-at-once");
    inParts = std::make_unique<Player>(content, true, "data-in-parts");
  }

  // Both players start on First and are asked for Second, directly or by a
  // background load (held back until it is ready, since how long its images take
  // on the workers is up to the machine); each then runs frames until Second is
  // live, and one more. The game frames and frame ends from the change asked for
  // (or let go) to there are counted.
  void changeBoth(bool background) {
    for (Player* p : {atOnce.get(), inParts.get()}) {
      ASSERT_TRUE(p->rt->loadSceneNow("First"));
      p->rt->advanceFixed();
      std::shared_ptr<AsyncLoad> op;
      if (background) {
        op = p->rt->scenes().loadAsync("Second");
        op->allowSceneActivation = false;
        while (!HasFatalFailure() && op->progress < 0.9f) p->frame();
      } else {
        p->rt->scenes().load("Second");
      }
      const auto frames = p->rt->clock().frameCount();
      const int ends = p->ends.ends;
      if (op) op->allowSceneActivation = true;
      while (!HasFatalFailure() && (p->rt->activeSceneName() != "Second" || p->rt->sceneChangePending())) p->frame();
      p->frame();
      p->gameFrames = p->rt->clock().frameCount() - frames;
      p->frameEnds = p->ends.ends - ends;
    }
  }

  SceneContent content{"change-in-parts"};
  std::unique_ptr<Player> atOnce, inParts;  // made once the content is written
};

// Direct and background changes: the game's frames and the picture are the same.
TEST_F(SceneChangeInPartsTest, GivesTheFramesAndThePictureOfAChangeMadeAtOnce) {
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background ? "background" : "direct");
    atOnce->partFrames = inParts->partFrames = 0;
    changeBoth(background);
    if (HasFatalFailure()) return;
    EXPECT_EQ(atOnce->partFrames, 0);
    EXPECT_GT(inParts->partFrames, 0) << "the change was not made in parts";
    EXPECT_EQ(inParts->gameFrames, atOnce->gameFrames);
    EXPECT_EQ(inParts->frameEnds, atOnce->frameEnds) << "each game frame ends once";
    EXPECT_EQ(inParts->ends.lastEndScene, "Second");
    EXPECT_TRUE(inParts->renderer.holds(inParts->rt->resources().sprite("a/new"))) << "got ready on the workers";
    const Image fresh = atOnce->picture(), parted = inParts->picture();
    ASSERT_EQ(fresh.width, parted.width);
    EXPECT_TRUE(fresh.pixels == parted.pixels) << "the new scene draws as after a change made at once";
  }
}

// While the parts are made, the old scene is the active one and no game frame ends.
TEST_F(SceneChangeInPartsTest, TheOldSceneStaysUntilTheChangeIsMade) {
  ASSERT_TRUE(inParts->rt->loadSceneNow("First"));
  inParts->rt->scenes().load("Second");
  inParts->rt->advanceFixed();
  ASSERT_TRUE(inParts->rt->sceneChangePending());
  const int ends = inParts->ends.ends;
  const auto frames = inParts->rt->clock().frameCount();
  EXPECT_EQ(inParts->rt->activeSceneName(), "First");
  EXPECT_NE(inParts->rt->find("A"), nullptr);
  while (inParts->rt->sceneChangePending()) {
    EXPECT_EQ(inParts->ends.ends, ends);
    inParts->frame();
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(inParts->ends.ends, ends + 1);
  EXPECT_EQ(inParts->rt->clock().frameCount(), frames);
  EXPECT_EQ(inParts->rt->activeSceneName(), "Second");
  EXPECT_EQ(inParts->rt->find("A"), nullptr);
}

// Errors come out as from a change made at once: a scene that cannot be built is
// logged and the running one stays; an image that fails on a worker is reported
// once, from the main thread, and the scene still comes.
TEST_F(SceneChangeInPartsTest, ReportsWhatAChangeMadeAtOnceReports) {
  ASSERT_TRUE(inParts->rt->loadSceneNow("First"));
  inParts->rt->scenes().load("Broken");
  inParts->frame();
  while (!HasFatalFailure() && inParts->rt->sceneChangePending()) inParts->frame();
  EXPECT_FALSE(inParts->rt->sceneChangePending());
  EXPECT_EQ(inParts->rt->activeSceneName(), "First");
  auto count = [](const std::string& text) {
    return std::count_if(log().history().begin(), log().history().end(),
                         [&](const LogMessage& m) { return m.text.find(text) != std::string::npos; });
  };
  EXPECT_EQ(count("scene 'Broken' not loaded"), 1);

  // A whole header (sprites are sized from it when named) over data cut short.
  const auto file = content.content() / "sprites" / "a" / "new.png";
  const auto size = std::filesystem::file_size(file);
  std::filesystem::resize_file(file, std::min<std::uintmax_t>(size, 8 + 25 + 20));
  inParts->rt->scenes().load("Second");
  inParts->frame();
  while (!HasFatalFailure() && inParts->rt->sceneChangePending()) inParts->frame();
  EXPECT_EQ(inParts->rt->activeSceneName(), "Second");
  EXPECT_EQ(count("cannot decode sprite 'a/new'"), 1);
  inParts->frame();
  (void)inParts->picture();  // the first draw tries no second time
  EXPECT_EQ(count("cannot decode sprite 'a/new'"), 1);
}

}  // namespace
