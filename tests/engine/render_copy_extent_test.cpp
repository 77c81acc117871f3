// What a kept texture copy tells the renderer about itself: the part of the image
// it holds (a sprite's bounds are cut to it) and whether it lets anything through
// (an opaque backdrop needs no clear colour under it).
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/cairo_texture_cache.h"

namespace engine {
namespace {

Image imageOf(int w, int h, const std::function<uint8_t(int, int)>& alpha) {
  Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.set(x, y, {200, 100, 50, alpha(x, y)});
  return image;
}

TEST(CopyExtentTest, ACopyKnowsWhatItHoldsAndWhetherItIsOpaque) {
  struct Case {
    const char* name;
    Image image;
    int shrink;
    bool opaque;
    int x0, y0, x1, y1;  // the part held, with the clear texel a cut copy keeps
  };
  const Case cases[] = {
      {"opaque", imageOf(16, 12, [](int, int) { return uint8_t{255}; }), 1, true, 0, 0, 16, 12},
      {"opaque, at half size", imageOf(16, 12, [](int, int) { return uint8_t{255}; }), 2, true, 0, 0, 16, 12},
      {"one texel lets a little through", imageOf(16, 12, [](int x, int y) { return uint8_t(x == 7 && y == 3 ? 254 : 255); }),
       1, false, 0, 0, 16, 12},
      {"ink in the middle only", imageOf(16, 12, [](int x, int y) { return uint8_t(x >= 4 && x < 10 && y >= 2 && y < 8 ? 255 : 0); }),
       1, false, 3, 1, 11, 9},
  };
  for (const Case& c : cases) {
    CairoTextureCache cache;
    const void* handle = &c;
    EXPECT_FALSE(cache.opaque(handle)) << c.name << ": no copy yet";
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    EXPECT_FALSE(cache.heldPart(handle, x0, y0, x1, y1)) << c.name << ": no copy yet";
    ASSERT_TRUE(cache.make(handle, c.image, {255, 255, 255, 255}, c.shrink).pattern) << c.name;
    EXPECT_EQ(cache.opaque(handle), c.opaque) << c.name;
    ASSERT_TRUE(cache.heldPart(handle, x0, y0, x1, y1)) << c.name;
    // A cut copy may hold a little more (its texels are whole blocks), never less.
    EXPECT_LE(x0, c.x0) << c.name;
    EXPECT_LE(y0, c.y0) << c.name;
    EXPECT_GE(x1, c.x1) << c.name;
    EXPECT_GE(y1, c.y1) << c.name;
    EXPECT_LE(x1 - x0, c.x1 - c.x0 + c.shrink) << c.name;
    EXPECT_LE(y1 - y0, c.y1 - c.y0 + c.shrink) << c.name;
  }
}

}  // namespace
}  // namespace engine
