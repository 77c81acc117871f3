// The SDL renderer against the software renderer, on SDL's software backend
// drawing into a memory surface (no display needed).
#ifdef DRESSUP_HAVE_WINDOW
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/render/software_renderer.h"

namespace engine {
namespace {

// Draws the same lists through SdlRenderer and SoftwareRenderer and compares the pictures, then
// checks how textures and text lines are cached. The fixture stacks a memory surface, an SDL
// renderer on it and an SdlRenderer on top, so a test calls makeTarget before it draws.
// CountingTextures uses the addresses of its images as handles and counts the lookups, which lets
// a test tell a fresh upload from a cache hit. Shapes are judged by the share of pixels that are
// far apart, and text by the box around its ink.
class CountingTextures : public TextureSource {
 public:
  // The handle is the element's address. A deque keeps those addresses valid when more images are
  // added at the end; a vector could move them.
  const void* add(Image image) { return &images_.emplace_back(std::move(image)); }
  const void* missing() { return &images_.emplace_back(); }  // a handle whose pixels cannot be read
  const Image* pixels(const void* texture) override {
    // Counted before the search, so a lookup that ends in null counts too.
    ++asked;
    for (const Image& i : images_) {
      if (&i == texture) return i.width > 0 ? &i : nullptr;
    }
    return nullptr;
  }
  int asked = 0;

 private:
  std::deque<Image> images_;
};

// Four solid quadrants (red, green / blue, white), texels about as large as
// output pixels so filtering differences stay at the edges.
Image quadrants() {
  constexpr int kSize = 160;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // With kSize 160 the right half starts at x = 80 and the bottom half at y = 80. Four
      // different colours make a flipped or turned picture show up as a mismatch.
      const bool right = x >= kSize / 2, bottom = y >= kSize / 2;
      image.set(x, y, bottom ? (right ? Rgba8{255, 255, 255, 255} : Rgba8{0, 0, 255, 255})
                             : (right ? Rgba8{0, 255, 0, 255} : Rgba8{255, 0, 0, 255}));
    }
  }
  return image;
}

class SdlRenderFixture : public ::testing::Test {
 protected:
  // Also runs after a failed ASSERT in a test body, when the target may be only half built;
  // destroyTarget copes with that through its null checks.
  void TearDown() override { destroyTarget(); }

  // May be called several times in one test, as the loop over window sizes does: the previous
  // target is released first.
  void makeTarget(int w, int h) {
    destroyTarget();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    // The renderer draws into surface_ but does not own it, so the surface has to outlive it.
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    sdl_ = std::make_unique<SdlRenderer>(renderer_, textures);
  }
  void destroyTarget() {
    // Teardown runs opposite to makeTarget: the SdlRenderer goes while renderer_ still exists, and
    // the surface goes last.
    sdl_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    // Cleared so that a second call, such as TearDown after makeTarget, does not free the same
    // objects again.
    renderer_ = nullptr;
    surface_ = nullptr;
  }
  Image drawWithSdl(const DrawList& list) {
    sdl_->draw(list);
    Image out(surface_->w, surface_->h);
    // The pitch of w * 4 packs the rows without gaps, as Image stores them: 1080 bytes a row at
    // width 270. This is an EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_EQ(SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), surface_->w * 4), 0);
    return out;
  }

  // Kept across makeTarget calls, so handles stay good for the next target. SoftwareRenderer is
  // given this source as well, so `asked` speaks for the SDL side alone only in a test that draws
  // with nothing else.
  CountingTextures textures;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> sdl_;
};

// The largest difference in red, green or blue; alpha is ignored. For {20, 40, 60} and {0, 200,
// 200} the differences are 20, 160 and 140, which gives 160.
int channelDistance(Rgba8 a, Rgba8 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Share of pixels whose colours are far apart (edges are antialiased in one renderer only).
double mismatchShare(const Image& a, const Image& b) {
  int off = 0;
  for (int y = 0; y < a.height; ++y) {
    // The comparison adds 0 or 1. Both images must have the same size, because b is read at a's
    // coordinates.
    for (int x = 0; x < a.width; ++x) off += channelDistance(a.at(x, y), b.at(x, y)) > 60;
  }
  return static_cast<double>(off) / (a.width * a.height);
}

// Measures how much of a picture was drawn at all; the limit of 30 is stricter than in
// mismatchShare, so fainter colours count as well.
double shareDifferentFrom(const Image& a, Rgba8 c) {
  int n = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) n += channelDistance(a.at(x, y), c) > 30;
  }
  return static_cast<double>(n) / (a.width * a.height);
}

SpriteCmd rect(Affine2 m, float w, float h, Rgba8 c, const void* texture = nullptr) {
  SpriteCmd s;
  s.texture = texture;
  s.transform = m;
  s.width = w;
  s.height = h;
  s.color = c;
  return s;
}

// Works on a copy, so the sprite passed in stays unfilled. Only the radial cases pass a direction.
SpriteCmd filled(SpriteCmd s, FillMethod method, float amount, int origin, bool clockwise = true) {
  s.fill = method;
  s.fillAmount = amount;
  s.fillOrigin = origin;
  s.fillClockwise = clockwise;
  return s;
}

constexpr Rgba8 kClear{20, 40, 60, 255};

TEST_F(SdlRenderFixture, DrawsWhatTheSoftwareRendererDraws) {
  const void* quads = textures.add(quadrants());
  struct Case {
    const char* name;
    // A function rather than a finished list, so that every case is built afresh for every window
    // size.
    std::function<void(DrawList&)> build;
  };
  const Case cases[] = {
      {"rotated and scaled rects",
       [](DrawList& l) {
         l.addSprite(rect(Affine2::translate(-200, 400) * Affine2::rotateDegrees(30), 400, 200, {255, 0, 0, 255}));
         // The uneven scale turns 200 x 300 into 400 x 150.
         l.addSprite(rect(Affine2::translate(250, -300) * Affine2::scale(2, 0.5f), 200, 300, {0, 255, 0, 255}));
       }},
      {"alpha over another colour",
       [](DrawList& l) {
         l.addSprite(rect(Affine2::translate(0, 0), 800, 800, {0, 0, 255, 255}));
         // Alpha 128 is about half, so plain blending of yellow over blue should give a mid grey
         // near {128, 128, 127}.
         l.addSprite(rect(Affine2::translate(100, 100), 600, 600, {255, 255, 0, 128}));
       }},
      {"horizontal and vertical fills from both origins",
       [](DrawList& l) {
         const SpriteCmd base = rect(Affine2::translate(-250, 500), 400, 400, {255, 128, 0, 255});
         // 0.3 of 400 leaves a strip 120 wide; the vertical fills below keep 0.7 of 400, so 280
         // high.
         l.addSprite(filled(base, FillMethod::Horizontal, 0.3f, 0));
         l.addSprite(filled(rect(Affine2::translate(250, 500), 400, 400, {0, 200, 200, 255}), FillMethod::Horizontal,
                            0.3f, 1));
         l.addSprite(filled(rect(Affine2::translate(-250, -300), 400, 400, {200, 0, 200, 255}), FillMethod::Vertical,
                            0.7f, 0));
         l.addSprite(filled(rect(Affine2::translate(250, -300), 400, 400, {200, 200, 0, 255}), FillMethod::Vertical,
                            0.7f, 1));
       }},
      {"radial fills both ways",
       [](DrawList& l) {
         // 0.35 of a turn is 126 degrees and the 0.6 below is 216, so the pair covers a sweep
         // under and one over half a turn, with different origins and directions.
         l.addSprite(filled(rect(Affine2::translate(0, 400), 600, 600, {255, 255, 255, 255}), FillMethod::Radial360,
                            0.35f, 0, true));
         l.addSprite(filled(rect(Affine2::translate(0, -400), 600, 600, {255, 60, 60, 255}), FillMethod::Radial360,
                            0.6f, 2, false));
       }},
      {"tinted, rotated and partly filled texture",
       [quads](DrawList& l) {
         l.addSprite(rect(Affine2::translate(0, 300) * Affine2::rotateDegrees(-20), 700, 700, {255, 255, 255, 255}, quads));
         l.addSprite(filled(rect(Affine2::translate(0, -500), 600, 600, {255, 128, 255, 200}, quads),
                            FillMethod::Horizontal, 0.5f, 1));
       }},
      {"nothing spills over the bars",
       [](DrawList& l) { l.addSprite(rect(Affine2::rotateDegrees(10), 5000, 5000, {250, 250, 250, 255})); }},
  };
  SoftwareRenderer reference;
  // 270x480 has the canvas's own 9:16 shape. The other two are wider: at 420x480 the canvas takes
  // 270 columns and leaves 150 for the bars.
  for (const auto& [w, h] : {std::pair{270, 480}, std::pair{420, 480}, std::pair{270, 300}}) {
    makeTarget(w, h);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(w) + "x" + std::to_string(h));
      DrawList list;
      list.clear = kClear;
      c.build(list);
      const Image want = reference.render(list, textures, w, h);
      const Image got = drawWithSdl(list);
      // Two blank pictures would match perfectly, so the reference has to show some drawing first:
      // more than 3888 of the 129600 pixels at 270x480.
      EXPECT_GT(shareDifferentFrom(want, kClear), 0.03) << "the case draws too little to tell anything";
      // Leaves room for edge pixels: at 270x480 fewer than 2592 may be far apart.
      EXPECT_LT(mismatchShare(got, want), 0.02);
    }
  }
}

TEST_F(SdlRenderFixture, UploadsEachTextureOnceUntilForgotten) {
  makeTarget(270, 480);
  const void* a = textures.add(quadrants());
  const void* b = textures.add(quadrants());
  const void* gone = textures.missing();
  DrawList list;
  // Six sprites share three handles. a and b have equal pixels but separate addresses, so they
  // count as two textures.
  for (const void* t : {a, b, a, gone, a, gone}) list.addSprite(rect(Affine2{}, 100, 100, {255, 255, 255, 255}, t));
  drawWithSdl(list);
  drawWithSdl(list);
  // Twelve sprites were drawn in two passes. That `gone` was asked for once shows that a failed
  // lookup is remembered too.
  EXPECT_EQ(textures.asked, 3);  // a, b and the unreadable one, once each
  EXPECT_EQ(sdl_->cachedTextureCount(), 3u);
  // Drops a alone, so the next draw asks for it once, although three sprites use it, and the count
  // goes from 3 to 4.
  sdl_->forget(a);
  drawWithSdl(list);
  EXPECT_EQ(textures.asked, 4);
}

struct InkBox {
  // Starts inside out, so the first ink pixel sets both corners: a single pixel at (5, 7) gives 5,
  // 7, 5, 7. The bounds are inclusive.
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool empty() const { return x1 < 0; }
};

InkBox inkOf(const Image& image, Rgba8 background) {
  InkBox box;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Skips faint edge pixels. White is 235 away from kClear, so a blended pixel needs a bit
      // over 40 percent coverage to count as ink.
      if (channelDistance(image.at(x, y), background) < 100) continue;
      box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
      box.x1 = std::max(box.x1, x), box.y1 = std::max(box.y1, y);
    }
  }
  return box;
}

TEST_F(SdlRenderFixture, TextLandsWhereTheSoftwareRendererPutsIt) {
  struct Case {
    const char* name;
    const char* text;
    TextAlign align;
    Affine2 transform;
  };
  const Case cases[] = {
      {"centred", "Hello", TextAlign::Center, Affine2::translate(0, 300)},
      {"left", "Hello", TextAlign::Left, Affine2::translate(0, 0)},
      {"right", "Hello", TextAlign::Right, Affine2::translate(0, -300)},
      {"two lines", "Hello\nWide world", TextAlign::Center, Affine2{}},
      {"rotated a quarter turn", "Hello", TextAlign::Center, Affine2::rotateDegrees(90)},
      {"scaled up", "Hi", TextAlign::Center, Affine2::translate(0, 500) * Affine2::scale(2)},
  };
  // Half the size of the 1080 x 1920 canvas, so the font size of 90 comes to about 45 pixels.
  makeTarget(540, 960);
  SoftwareRenderer reference;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    list.clear = kClear;
    TextCmd t;
    t.transform = c.transform;
    t.width = 800;
    t.height = 200;
    t.fontSize = 90;
    t.align = c.align;
    t.color = {255, 255, 255, 255};
    list.addText(t, c.text);
    const InkBox want = inkOf(reference.render(list, textures, 540, 960), kClear);
    const InkBox got = inkOf(drawWithSdl(list), kClear);
    // Two empty boxes hold the same start values and would pass the comparisons below, so both
    // must contain ink.
    ASSERT_FALSE(want.empty());
    ASSERT_FALSE(got.empty());
    constexpr int kTolerance = 4;  // pixels: hinting and rounding differ between the two font engines
    EXPECT_NEAR(got.x0, want.x0, kTolerance);
    EXPECT_NEAR(got.x1, want.x1, kTolerance);
    EXPECT_NEAR(got.y0, want.y0, kTolerance);
    EXPECT_NEAR(got.y1, want.y1, kTolerance);
  }
}

TEST_F(SdlRenderFixture, TextCacheKeepsTheMostRecentlyUsedLines) {
  makeTarget(64, 64);
  // Holds three lines. As a local it is destroyed before TearDown destroys the renderer that its
  // textures belong to.
  SdlTextCache cache(renderer_, 3);
  const TextLine first = cache.line("one", 20, false);
  ASSERT_NE(first.texture, nullptr);
  EXPECT_GT(first.width, first.height);
  EXPECT_EQ(cache.line("one", 20, false).texture, first.texture);  // a hit makes no new texture
  cache.line("one", 20, true);   // bold is another entry
  cache.line("one", 24, false);  // so is another size
  EXPECT_EQ(cache.lineCount(), 3u);
  // Without this use the plain "one" would be the oldest entry, and the next line would evict it
  // instead of the bold one.
  cache.line("one", 20, false);  // used again: now the most recent
  cache.line("two", 20, false);  // evicts the least recently used: bold "one"
  EXPECT_EQ(cache.lineCount(), 3u);
  EXPECT_TRUE(cache.cached("one", 20, false));
  EXPECT_FALSE(cache.cached("one", 20, true));
  EXPECT_TRUE(cache.cached("one", 24, false));
  EXPECT_TRUE(cache.cached("two", 20, false));
  // Empty text is a valid request that yields no texture.
  EXPECT_EQ(cache.line("", 20, false).texture, nullptr);
}

TEST_F(SdlRenderFixture, MissingFontsDrawNothingInsteadOfFailing) {
  makeTarget(64, 64);
  // The third argument points the font search at a folder that does not exist. Metrics then answer
  // false and a line comes back without a texture, and neither call throws.
  SdlTextCache cache(renderer_, 8, "/nonexistent-font-dir");
  FontMetrics m;
  EXPECT_FALSE(cache.metrics(20, false, m));
  EXPECT_EQ(cache.line("text", 20, false).texture, nullptr);
}

}  // namespace
}  // namespace engine
#endif
