// The software window drawer repaints only where the draw list changed (nothing
// when it did not); every picture it leaves in the window must still be the one
// the list draws.
#ifdef DRESSUP_HAVE_WINDOW
#include <gtest/gtest.h>

#include <cstdlib>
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

// Counts the pixels where the window differs from a fresh drawing of `list`.
int pixelsDifferingFromFresh(const SdlWindow& window, const DrawList& list) {
  NoTextures textures;
  const Image fresh = SoftwareRenderer().render(list, textures, kW, kH);
  Image shown;
  if (!window.readFramePixels(shown) || shown.width != kW || shown.height != kH) return -1;
  int differing = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const Rgba8 want = fresh.at(x, y);
      const std::uint8_t* got = &shown.pixels[(static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)) * 3];
      if (got[0] != want.r || got[1] != want.g || got[2] != want.b) ++differing;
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

TEST(SdlSurfaceDrawerTest, EveryFrameShowsItsListWhetherRedrawnOrKept) {
  const DummyVideo video;
  std::string error;
  WindowOptions options{"test", kW, kH};
  options.renderer = WindowRenderer::Software;
  auto window = SdlWindow::open(options, error);
  ASSERT_NE(window, nullptr) << error;
  NoTextures textures;
  auto drawer = makeWindowDrawer(*window, textures);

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

}  // namespace
}  // namespace engine
#endif
