// A figure whose layers sway together is drawn from one picture of them: every
// frame must still look as the layers drawn one by one do, and any change to a
// layer must show at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <vector>

#include "engine/render/software_renderer.h"

namespace engine {
namespace {

class Textures : public TextureSource {
 public:
  // Stripes, rings and a soft edge: detail a second resampling would blur.
  const void* add(int w, int h, Rgba8 base, int seed) {
    Image& image = images_.emplace_back(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
        const double d = dx * dx + dy * dy;
        const auto alpha = static_cast<uint8_t>(d < 0.8 ? 255 : d < 1 ? 255 * (1 - d) / 0.2 : 0);
        const bool stripe = ((x + seed) / 3 + y / 5) % 2 == 0;
        image.set(x, y, {static_cast<uint8_t>(stripe ? base.r : base.r / 3), static_cast<uint8_t>((x * 9 + seed) % 256),
                         static_cast<uint8_t>(stripe ? base.b : 255 - base.b), alpha});
      }
    return &image;
  }
  const Image* pixels(const void* texture) override {
    for (const Image& i : images_)
      if (&i == texture) return &i;
    return nullptr;
  }
  Image& image(const void* texture) {
    for (Image& i : images_)
      if (&i == texture) return i;
    return images_.front();
  }

 private:
  std::deque<Image> images_;
};

constexpr int kW = 270, kH = 480;

struct Layer {
  const void* texture;
  Vec2 at;
  float w, h;
  Rgba8 tint{255, 255, 255, 255};
};

// A backdrop, the figure's layers turned and stretched about her feet, and a
// half-transparent panel over part of her.
DrawList scene(const std::vector<Layer>& layers, float degrees, float shift, const void* backdrop) {
  DrawList list;
  list.clear = {30, 30, 40, 255};
  list.addSprite({.texture = backdrop, .transform = Affine2{}, .width = 1080, .height = 1920});
  const Affine2 figure = Affine2::translate(shift, -600) * Affine2::rotateDegrees(degrees) *
                         Affine2::scale(1 + degrees * 0.004f, 1 + degrees * 0.01f) * Affine2::translate(0, 600);
  for (const Layer& l : layers)
    list.addSprite({.texture = l.texture, .transform = figure * Affine2::translate(l.at), .width = l.w, .height = l.h,
                    .color = l.tint});
  list.addSprite({.texture = nullptr, .transform = Affine2::translate(0, -500), .width = 900, .height = 200,
                  .color = {250, 250, 255, 150}});
  return list;
}

struct Difference {
  int max = 0;
  double mean = 0;
  double over8 = 0;  // share of channels more than 8 levels apart
};

Difference compare(const Image& a, const Image& b) {
  Difference d;
  size_t over = 0;
  long sum = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    const int v = std::abs(static_cast<int>(a.pixels[i]) - static_cast<int>(b.pixels[i]));
    d.max = std::max(d.max, v);
    sum += v;
    over += v > 8 ? 1 : 0;
  }
  d.mean = static_cast<double>(sum) / static_cast<double>(a.pixels.size());
  d.over8 = static_cast<double>(over) / static_cast<double>(a.pixels.size());
  return d;
}

// What a picture drawn from the group may differ by from the layers drawn one by
// one: the picture is resampled a second time where it is shown, which moves
// colours at the layers' edges a little, never the look: at most 0.3 levels on
// average and 1% of the channels more than 8 levels apart (a picture held at one
// texel to a pixel softens these stripes past both).
::testing::AssertionResult looksAlike(const Image& cached, const Image& direct) {
  const Difference d = compare(cached, direct);
  if (d.mean <= 0.3 && d.over8 <= 0.01) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "mean " << d.mean << ", " << d.over8 * 100 << "% of channels over 8 apart, max "
                                       << d.max;
}

class GroupPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backdrop = textures.add(64, 64, {90, 160, 200, 255}, 1);
    layers = {{textures.add(96, 192, {230, 180, 160, 255}, 2), {0, 100}, 300, 600},
              {textures.add(64, 64, {120, 60, 40, 255}, 3), {0, 330}, 180, 180},
              {textures.add(80, 120, {240, 60, 140, 255}, 4), {0, 0}, 260, 400},
              {textures.add(40, 40, {250, 250, 250, 255}, 5), {-60, -220}, 90, 90}};
    cached.cacheMovingGroups(true);
  }

  // The frame drawn by the renderer that keeps pictures, checked against a fresh one's.
  void drawAndCompare(const DrawList& list, const char* what, bool fromPicture) {
    const Image shown = cached.render(list, textures, kW, kH);
    const Image direct = SoftwareRenderer().render(list, textures, kW, kH);
    EXPECT_EQ(cached.drewGroupPicture(), fromPicture) << what;
    EXPECT_TRUE(looksAlike(shown, direct)) << what;
  }

  Textures textures;
  const void* backdrop = nullptr;
  std::vector<Layer> layers;
  SoftwareRenderer cached;
};

// The picture is drawn once the same layers have moved together two frames running.
TEST_F(GroupPictureTest, SwayingFigureLooksAsItsLayersDrawnOneByOne) {
  drawAndCompare(scene(layers, 0, 0, backdrop), "first frame: nothing moved yet", false);
  drawAndCompare(scene(layers, 0.06f, 0.14f, backdrop), "moved once", false);
  for (int f = 2; f <= 12; ++f) {
    const float t = static_cast<float>(f) / 12;
    drawAndCompare(scene(layers, 0.7f * t, 1.7f * t, backdrop), "swaying", true);
  }
}

// Each change lands while she sways: it must show in that very frame, drawn layer
// by layer, and once the changed layers have moved together two frames running
// they come from a new picture.
TEST_F(GroupPictureTest, AChangedLayerShowsAtOnce) {
  const void* otherDress = textures.add(80, 120, {40, 200, 90, 255}, 6);
  struct Change {
    const char* name;
    std::function<void(std::vector<Layer>&)> apply;
  };
  const Change changes[] = {
      {"a dress changed", [&](std::vector<Layer>& l) { l[2].texture = otherDress; }},
      {"a tint", [](std::vector<Layer>& l) { l[2].tint = {60, 90, 255, 255}; }},
      {"a layer hidden", [](std::vector<Layer>& l) { l.erase(l.begin() + 2); }},
      {"a layer shown among them", [&](std::vector<Layer>& l) { l.insert(l.begin() + 2, {otherDress, {0, -100}, 300, 400}); }},
      {"two layers swapped in order", [](std::vector<Layer>& l) { std::swap(l[0], l[2]); }},
      {"a fade", [](std::vector<Layer>& l) { l[2].tint.a = 90; }},
  };
  for (const Change& c : changes) {
    SetUp();
    for (int f = 0; f < 4; ++f) cached.render(scene(layers, 0.1f * f, 0.3f * f, backdrop), textures, kW, kH);
    ASSERT_TRUE(cached.drewGroupPicture()) << c.name;
    const Image before = SoftwareRenderer().render(scene(layers, 0.5f, 1.5f, backdrop), textures, kW, kH);
    std::vector<Layer> changed = layers;
    c.apply(changed);
    const DrawList after = scene(changed, 0.5f, 1.5f, backdrop);
    // The change itself is far larger than what a picture may differ by.
    ASSERT_FALSE(looksAlike(before, SoftwareRenderer().render(after, textures, kW, kH))) << c.name;
    drawAndCompare(after, c.name, false);
    drawAndCompare(scene(changed, 0.6f, 1.8f, backdrop), c.name, false);
    drawAndCompare(scene(changed, 0.7f, 2.1f, backdrop), c.name, true);
    drawAndCompare(scene(changed, 0.8f, 2.4f, backdrop), c.name, true);
  }
}

// Closed eyes shown among the layers for a few frames, twice: each look keeps its
// picture, so the eyes opening again and the second blink need no new one.
TEST_F(GroupPictureTest, ABlinkingFigureKeepsBothPictures) {
  const void* lids = textures.add(40, 20, {200, 120, 100, 255}, 7);
  std::vector<Layer> closed = layers;
  closed.insert(closed.begin() + 2, {lids, {0, 330}, 120, 50});
  float t = 0;
  const auto frame = [&](const std::vector<Layer>& look) {
    t += 0.05f;
    return scene(look, t, 2 * t, backdrop);
  };
  for (int f = 0; f < 3; ++f) cached.render(frame(layers), textures, kW, kH);
  ASSERT_TRUE(cached.drewGroupPicture());
  drawAndCompare(frame(closed), "the eyes close", false);
  drawAndCompare(frame(closed), "closed, moved once", false);
  drawAndCompare(frame(closed), "closed: a picture of its own", true);
  drawAndCompare(frame(layers), "open again: the first picture", true);
  drawAndCompare(frame(layers), "open", true);
  drawAndCompare(frame(closed), "the second blink: its picture is kept", true);
  drawAndCompare(frame(layers), "open again", true);
}

TEST_F(GroupPictureTest, PixelsChangedInPlaceAndForgottenAreDrawnAnew) {
  for (int f = 0; f < 4; ++f) cached.render(scene(layers, 0.1f * f, 0.3f * f, backdrop), textures, kW, kH);
  Image& dress = textures.image(layers[2].texture);
  for (uint8_t& p : dress.pixels) p = static_cast<uint8_t>(255 - p);
  cached.forget(layers[2].texture);
  // Still moving together, so a new picture is drawn at once, with the new pixels.
  drawAndCompare(scene(layers, 0.4f, 1.2f, backdrop), "the frame after the pixels changed", true);
}

TEST_F(GroupPictureTest, OffUnlessAsked) {
  SoftwareRenderer plain;
  for (int f = 0; f < 4; ++f) {
    plain.render(scene(layers, 0.1f * f, 0.3f * f, backdrop), textures, kW, kH);
    EXPECT_FALSE(plain.drewGroupPicture());
  }
}

}  // namespace
}  // namespace engine
