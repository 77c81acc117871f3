// The software window drawer repaints only where the draw list changed (nothing
// when it did not); every picture it leaves in the window must still be the one
// the list draws.
#ifdef DRESSUP_HAVE_WINDOW
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <cstddef>
#include <string>

#include "engine/platform/sdl/sdl_window.h"
#include "engine/platform/sdl/window_drawer.h"
#include "engine/render/software_renderer.h"

namespace engine {
namespace {

class NoTextures : public TextureSource {
 public:
  const Image* pixels(const void*) override { return nullptr; }
};

constexpr int kW = 270, kH = 480;  // the canvas's aspect: no bars

void rect(DrawList& list, float x, float y, float w, float h, Rgba8 c) {
  list.addSprite({.texture = nullptr, .transform = Affine2::translate(x, y), .width = w, .height = h, .color = c});
}

// The still background and a still box on top, with a box that moves under it.
DrawList sceneWithMoverAt(float moverX) {
  DrawList list;
  list.clear = {20, 40, 60, 255};
  rect(list, 0, 0, 1080, 1920, {40, 80, 120, 255});
  rect(list, moverX, 0, 300, 300, {255, 128, 0, 255});
  rect(list, 0, 0, 300, 300, {0, 200, 0, 160});  // half transparent: the mover shows through
  return list;
}

// Counts the pixels where the window differs from a fresh drawing of `list` by more
// than `levels` in a channel.
int pixelsDifferingFromFresh(const SdlWindow& window, const DrawList& list, int levels = 0) {
  NoTextures textures;
  const Image fresh = SoftwareRenderer().render(list, textures, kW, kH);
  Image shown;
  if (!window.readFramePixels(shown) || shown.width != kW || shown.height != kH) return -1;
  int differing = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const Rgba8 want = fresh.at(x, y);
      const std::uint8_t* got = &shown.pixels[(static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)) * 3];
      if (std::abs(got[0] - want.r) > levels || std::abs(got[1] - want.g) > levels || std::abs(got[2] - want.b) > levels)
        ++differing;
    }
  return differing;
}

// SDL's dummy video driver needs no display; the variable is put back afterwards.
struct DummyVideo {
  const char* old = std::getenv("SDL_VIDEODRIVER");
  std::string saved = old ? old : "";
  DummyVideo() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
  ~DummyVideo() {
    if (old) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
  }
};

// A window drawn through its own pixels, on the dummy video driver, and its drawer.
class SdlSurfaceDrawerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowOptions options{"test", kW, kH};
    options.renderer = WindowRenderer::Software;
    std::string error;
    window = SdlWindow::open(options, error);
    ASSERT_NE(window, nullptr) << error;
    drawer = makeWindowDrawer(*window, textures);
  }

  DummyVideo video;
  NoTextures textures;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<WindowDrawer> drawer;
};

TEST_F(SdlSurfaceDrawerTest, EveryFrameShowsItsListWhetherRedrawnOrKept) {
  struct Step {
    const char* name;
    float moverX;
    bool background;  // drawBackground instead of draw
  };
  const Step steps[] = {
      {"first frame", -200, false},
      {"nothing moved: the kept picture", -200, false},
      {"the box under the still one moved: both redrawn", 150, false},
      {"back where it was", -200, false},
      {"the background only", -200, true},
      {"the whole list after the background", -200, false},
  };
  for (const Step& s : steps) {
    const DrawList list = sceneWithMoverAt(s.moverX);
    DrawList background;
    background.clear = list.clear;
    if (s.background) drawer->drawBackground(list);
    else drawer->draw(list);
    window->present();
    EXPECT_EQ(pixelsDifferingFromFresh(*window, s.background ? background : list), 0) << s.name;
  }
}

// Boxes the size of a figure's layers, all turned a little more each frame about
// her feet, between the background and the still box on top.
DrawList sceneWithFigureTurned(float degrees) {
  DrawList list = sceneWithMoverAt(-200);
  DrawList figure;
  figure.clear = list.clear;
  figure.addSprite(list.sprite(list.commands()[0]));
  const Affine2 turn = Affine2::translate(0, -500) * Affine2::rotateDegrees(degrees) * Affine2::translate(0, 500);
  const Rgba8 colours[3] = {{200, 150, 120, 255}, {230, 60, 140, 255}, {90, 50, 30, 200}};
  for (int i = 0; i < 3; ++i)
    figure.addSprite({.texture = nullptr, .transform = turn * Affine2::translate(0, 150.0f * static_cast<float>(i)),
                      .width = 300 - 60.0f * static_cast<float>(i), .height = 500, .color = colours[i]});
  figure.addSprite(list.sprite(list.commands()[2]));
  return figure;
}

// The present sends the boxes repainted, nothing when nothing was, and all of the
// window after a frame drawn whole or when the screen may have lost it; a figure
// that sways, drawn from one picture of its layers, still shows as they draw.
TEST_F(SdlSurfaceDrawerTest, PresentSendsWhatWasRepainted) {
  struct Step {
    const char* name;
    float degrees;
    bool exposed;  // the screen lost the window's picture before this frame
    bool whole;
    bool someBoxes;
  };
  const Step steps[] = {
      {"first frame", 0, false, true, false},
      {"nothing moved", 0, false, false, false},
      {"the figure turned", 0.3f, false, false, true},
      {"and on", 0.6f, false, false, true},
      {"nothing moved, but the window was uncovered", 0.6f, true, true, false},
      {"on again", 0.9f, false, false, true},
  };
  for (const Step& s : steps) {
    if (s.exposed) {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_EXPOSED;
      e.window.windowID = SDL_GetWindowID(window->window());
      SDL_PushEvent(&e);
    }
    const DrawList list = sceneWithFigureTurned(s.degrees);
    drawer->draw(list);
    const ChangedPixels& changed = window->changedPixels();
    EXPECT_EQ(changed.whole(), s.whole) << s.name;
    EXPECT_EQ(!changed.rects().empty(), s.someBoxes) << s.name;
    for (const SDL_Rect& r : changed.rects()) {
      // The figure stays within the middle third of the window.
      EXPECT_TRUE(r.x >= kW / 4 && r.x + r.w <= kW * 3 / 4) << s.name << ": box at " << r.x << " width " << r.w;
    }
    window->present();
    const int far = pixelsDifferingFromFresh(*window, list, 8);
    EXPECT_TRUE(far >= 0 && far <= kW * kH / 100) << s.name << ": " << far << " pixels more than 8 levels off";
  }
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace
}  // namespace engine
#endif
