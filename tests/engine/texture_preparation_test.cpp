// Textures made ready ahead of their first draw: decoded on workers, copied the
// renderer's way, handed over on the main thread, and let go at a scene change.
// What these must not break: the picture (a prepared or released-and-remade
// texture draws as one made at its first draw), and errors (a file that fails on
// a worker is reported once, from the main thread).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>

#include "engine/core/runtime.h"
#include "engine/core/scene_sprites.h"
#include "engine/log/log.h"
#include "engine/render/software_renderer.h"
#include "engine/render/software_texture_sink.h"
#include "engine/render/worker_texture_preparer.h"
#include "engine/resources/resources.h"
#include "engine/resources/texture_preparer.h"
#include "engine/runtime_setup.h"
#include "engine/scene/file_scene_source.h"
#include "engine/ui/sprite_texture_source.h"
#include "support/scene_fixture.h"

namespace {

using namespace engine;
using testing_support::SceneContent;

constexpr int kW = 270, kH = 480;  // a quarter of the canvas: native-size sprites are drawn at 1/4

// A picture with detail at every texel, so that averaging or shifting shows.
Image patterned(int w, int h) {
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.set(x, y, {static_cast<uint8_t>(x * 37 + y * 11), static_cast<uint8_t>(255 - x * 5), static_cast<uint8_t>(y * 9),
                       static_cast<uint8_t>((x + y) % 3 == 0 ? 0 : 120 + (x * y) % 136)});
  return image;
}

std::filesystem::path writePicture(const SceneContent& content, const std::string& path, const Image& image) {
  const auto file = content.content() / "sprites" / (path + ".png");
  std::filesystem::create_directories(file.parent_path());
  EXPECT_TRUE(savePng(file, image));
  return file;
}

DrawList spriteAt(const Sprite* sprite, float scale) {
  DrawList list;
  list.clear = {30, 40, 50, 255};
  list.addSprite({.texture = sprite, .transform = Affine2::translate(13.3f, -20.6f) * Affine2::scale(scale),
                  .width = static_cast<float>(sprite->width()), .height = static_cast<float>(sprite->height()),
                  .color = {255, 200, 160, 230}});
  return list;
}

int differingPixels(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int differing = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) differing += a.at(x, y) == b.at(x, y) ? 0 : 1;
  return differing;
}

class TexturePreparationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log().clearHistory();
    art = resources.sprite("art/pattern");
    ASSERT_NE(art, nullptr);
  }

  // The picture a renderer that made its copy at the first draw gives.
  Image drawnFresh(float scale) {
    SoftwareRenderer fresh;
    SpriteTextureSource source;
    return fresh.render(spriteAt(art, scale), source, kW, kH);
  }

  // Runs the preparer's main-thread side until it says everything is ready.
  static void collectAll(WorkerTexturePreparer& preparer) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);  // a hang guard
    while (!preparer.collect(std::chrono::steady_clock::now() + std::chrono::milliseconds(2))) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the workers never finished";
    }
  }

  // A whole header (sprites are sized from it when named) over data cut short.
  const Sprite* brokenSprite() {
    const auto file = content.content() / "sprites" / "art" / "broken.png";
    EXPECT_TRUE(savePng(file, patterned(40, 40)));
    std::filesystem::resize_file(file, 8 + 25 + 20);  // signature, header chunk, a sliver of data
    return resources.sprite("art/broken");
  }
  static long reportsOfBroken() {
    return std::count_if(log().history().begin(), log().history().end(), [](const LogMessage& m) {
      return m.text.find("cannot decode sprite 'art/broken'") != std::string::npos;
    });
  }

  SceneContent content{"texture-preparation"};
  std::filesystem::path artFile = writePicture(content, "art/pattern", patterned(97, 61));
  Resources resources{{content.content()}};
  const Sprite* art = nullptr;
};

// Scales on a quarter-size output: native size (a copy at a quarter), half
// that (a sixteenth), magnified (the whole image), each asked for at the size
// drawn: the draw decodes nothing. Asked for at native size and drawn larger, the
// draw makes a finer copy from the image, as a first draw does.
TEST_F(TexturePreparationTest, APreparedCopyDrawsAsOneMadeAtTheFirstDraw) {
  struct Case {
    float askedTexelSize, drawnScale;
    bool decodedByTheDraw;
  };
  for (const Case& c : {Case{1, 1, false}, Case{0.5f, 0.5f, false}, Case{9, 9, false}, Case{2, 2, false},
                        Case{1, 9, true}}) {
    SCOPED_TRACE(testing::Message() << "asked " << c.askedTexelSize << ", drawn " << c.drawnScale);
    SoftwareRenderer renderer;
    SoftwareTextureSink sink(renderer, kW, kH);
    WorkerTexturePreparer preparer(sink, 2);
    art->forgetPixels();
    preparer.request({{art, c.askedTexelSize}});
    collectAll(preparer);
    EXPECT_TRUE(sink.holds(art, c.askedTexelSize));
    EXPECT_EQ(sink.holds(art, c.drawnScale), !c.decodedByTheDraw);
    SpriteTextureSource source;
    const Image drawn = renderer.render(spriteAt(art, c.drawnScale), source, kW, kH);
    EXPECT_EQ(art->decoded(), c.decodedByTheDraw);
    EXPECT_EQ(differingPixels(drawn, drawnFresh(c.drawnScale)), 0);
  }
}

// A draw that needed a finer copy while a worker was making a coarser one keeps
// its own: the worker's, handed over later, does not replace it.
TEST_F(TexturePreparationTest, ACoarserCopyHandedOverAfterAFinerOneIsDropped) {
  SoftwareRenderer renderer;
  SpriteTextureSource source;
  const Image magnified = renderer.render(spriteAt(art, 9), source, kW, kH);
  SoftwareTextureSink sink(renderer, kW, kH);
  renderer.adopt(art, prepareCopy(*art->pixels(), 4));
  EXPECT_TRUE(sink.holds(art, 9));
  EXPECT_EQ(differingPixels(renderer.render(spriteAt(art, 9), source, kW, kH), magnified), 0);
}

TEST_F(TexturePreparationTest, AReleasedTextureComesBackWhenDrawnAgain) {
  SoftwareRenderer renderer;
  SpriteTextureSource source(/*dropCopied=*/true);
  const Image before = renderer.render(spriteAt(art, 1), source, kW, kH);
  EXPECT_FALSE(art->decoded()) << "the copy is all a draw needs";
  SoftwareTextureSink sink(renderer, kW, kH);
  WorkerTexturePreparer preparer(sink, 1);
  preparer.keepOnly({});  // a scene change to a scene that does not show it
  EXPECT_FALSE(renderer.holds(art));
  EXPECT_EQ(differingPixels(renderer.render(spriteAt(art, 1), source, kW, kH), before), 0);
  EXPECT_TRUE(renderer.holds(art));
}

TEST_F(TexturePreparationTest, AFileThatFailsOnAWorkerIsReportedOnceAndOthersStillComeReady) {
  const Sprite* broken = brokenSprite();
  ASSERT_NE(broken, nullptr);

  SoftwareRenderer renderer;
  SoftwareTextureSink sink(renderer, kW, kH);
  WorkerTexturePreparer preparer(sink, 2);
  preparer.request({{broken, 1}, {art, 1}});
  collectAll(preparer);
  EXPECT_FLOAT_EQ(preparer.progress(), 1.0f);
  EXPECT_TRUE(renderer.holds(art));
  EXPECT_FALSE(renderer.holds(broken));
  EXPECT_EQ(broken->pixels(), nullptr);  // no second try, no second report
  EXPECT_EQ(reportsOfBroken(), 1);
}

// Sprites got ready now, for a draw about to show them, while a load's request is
// under way: drawn as a first draw draws them (and the draw decodes nothing), a
// broken one reported once from this thread, and the load's request still comes ready.
TEST_F(TexturePreparationTest, SpritesGotReadyNowLeaveALoadsRequestAsItWas) {
  const Sprite* broken = brokenSprite();
  writePicture(content, "art/other", patterned(30, 50));
  const Sprite* other = resources.sprite("art/other");
  ASSERT_NE(broken, nullptr);
  ASSERT_NE(other, nullptr);
  SoftwareRenderer renderer;
  SoftwareTextureSink sink(renderer, kW, kH);
  WorkerTexturePreparer preparer(sink, 1);
  preparer.request({{other, 1}});
  preparer.prepareNow({{art, 2}, {broken, 1}});
  EXPECT_TRUE(sink.holds(art, 2));
  EXPECT_EQ(reportsOfBroken(), 1);
  SpriteTextureSource source;
  const Image drawn = renderer.render(spriteAt(art, 2), source, kW, kH);
  EXPECT_FALSE(art->decoded());
  EXPECT_EQ(differingPixels(drawn, drawnFresh(2)), 0);
  collectAll(preparer);
  EXPECT_TRUE(sink.holds(other, 1));
  EXPECT_FLOAT_EQ(preparer.progress(), 1.0f);
}

// The runtime's side: a background load asks for the scene's sprites, shown or
// not, at the size they are drawn, and the hand-over keeps the new scene's and the
// kept-on-load objects' only.
class RecordingPreparer final : public TexturePreparer {
 public:
  void request(const std::vector<SpriteUse>& sprites) override { requested = sprites; }
  bool collect(std::chrono::steady_clock::time_point) override { return ++collects >= 2; }
  float progress() const override { return collects >= 2 ? 1.0f : 0.5f; }
  void keepOnly(const std::vector<const Sprite*>& inUse) override { kept = {inUse.begin(), inUse.end()}; }
  std::vector<SpriteUse> requested;
  std::set<const Sprite*> kept;
  int collects = 0;
};

TEST(TextureHandOverTest, ABackgroundLoadAsksForItsSpritesAndTheHandOverKeepsOnlyThoseInUse) {
  SceneContent content("texture-hand-over");
  // The sprites are 2 x 2 texels.
  for (const char* s : {"a/first", "a/kept", "a/shown", "a/hidden", "a/drawn", "a/spark"}) content.sprite(s);
  content.write("scenes/build.json", R"(["First", "Second"])");
  content.scene("First", R"([{"name": "A", "components": [{"type": "Image", "sprite": "a/first"}]},
                             {"name": "Kept", "components": [{"type": "Image", "sprite": "a/kept"}]}])");
  content.scene("Second", R"([
    {"name": "B", "size": [8, 4], "components": [{"type": "Image", "sprite": "a/shown"}]},
    {"name": "Panel", "scale": [0.5, 0.5], "children": [
      {"name": "E", "size": [40, 40], "components": [{"type": "Image", "sprite": "a/shown"}]}]},
    {"name": "C", "active": false, "scale": [0, 0], "size": [6, 12],
     "components": [{"type": "Image", "sprite": "a/hidden", "preserveAspect": true}]},
    {"name": "D", "scale": [3, 2], "components": [{"type": "SpriteRenderer", "sprite": "a/drawn"}]},
    {"name": "F", "components": [{"type": "ParticleSystem", "sprite": "a/spark"}]}])");
  RuntimeOptions o;
  o.dataDir = content.content().parent_path() / "data";
  o.contentDirs = {content.content()};
  o.logToFile = false;
  o.decodeImagesWhileLoading = true;
  Runtime rt(o);
  installStandardSystems(rt);
  registerBuildList(rt.scenes(), rt.resources());
  RecordingPreparer preparer;
  rt.setTexturePreparer(&preparer);
  ASSERT_TRUE(rt.loadSceneNow("First"));
  rt.keepOnLoad(*rt.find("Kept"));
  auto op = rt.scenes().loadAsync("Second");
  for (int frame = 0; frame < 20 && !op->isDone; ++frame) rt.advanceFixed();
  ASSERT_TRUE(op->isDone);
  ASSERT_EQ(rt.activeSceneName(), "Second");
  Resources& r = rt.resources();
  // Texels in canvas units: the larger of a/shown's two uses (8/2 and 0.5 * 40/2);
  // an object scaled from nothing at full size, its image fitted to the sprite's
  // square; a sprite renderer's native size under the larger scale; a sprite no
  // image or renderer draws at native size.
  EXPECT_EQ(preparer.requested, (std::vector<SpriteUse>{{r.sprite("a/shown"), 10}, {r.sprite("a/hidden"), 3},
                                                        {r.sprite("a/drawn"), 3}, {r.sprite("a/spark"), 1}}));
  EXPECT_EQ(preparer.kept, (std::set<const Sprite*>{r.sprite("a/shown"), r.sprite("a/hidden"), r.sprite("a/drawn"),
                                                    r.sprite("a/spark"), r.sprite("a/kept")}));
  EXPECT_FALSE(r.sprite("a/shown")->decoded()) << "the preparer decodes, not the loader";
  rt.setTexturePreparer(nullptr);
}

}  // namespace
