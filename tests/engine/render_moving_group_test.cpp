// Finding the run of sprites that moved as one between two frames: only sprites
// that kept their pictures and all moved by one motion make a run.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/render/canvas_fit.h"
#include "engine/render/moving_group.h"

namespace engine {
namespace {

int texels[4];  // stand-in texture handles

// A backdrop, four layers of a figure placed by `figure`, and a label box on top.
DrawList frame(const Affine2& figure, const std::vector<Affine2>& ownMotion = {}) {
  DrawList list;
  list.addSprite({.texture = &texels[0], .transform = Affine2{}, .width = 1080, .height = 1920});
  const Vec2 places[4] = {{0, 300}, {-40, 100}, {40, 100}, {0, -200}};
  for (size_t i = 0; i < 4; ++i) {
    const Affine2 own = i < ownMotion.size() ? ownMotion[i] : Affine2{};
    list.addSprite({.texture = &texels[i], .transform = figure * own * Affine2::translate(places[i]),
                    .width = 200, .height = 300});
  }
  list.addSprite({.texture = nullptr, .transform = Affine2::translate(0, -800), .width = 400, .height = 80});
  return list;
}

Affine2 sway(float degrees, float shift) {
  return Affine2::translate(shift, -500) * Affine2::rotateDegrees(degrees) * Affine2::scale(1.002f, 1.006f) *
         Affine2::translate(0, 500);
}

TEST(MovingGroupTest, FindsTheLayersThatMovedTogether) {
  const Affine2 toPixels = CanvasFit::forOutput(540, 960).sceneToPixels();
  const DrawList before = frame(sway(0.2f, 0.5f));
  struct Case {
    const char* name;
    DrawList after;
    std::optional<CommandRun> want;
  };
  DrawList tinted = frame(sway(0.25f, 0.6f));
  DrawList longer = frame(sway(0.25f, 0.6f));
  longer.addSprite({.texture = nullptr, .transform = Affine2::translate(0, 900), .width = 10, .height = 10});
  const Case cases[] = {
      {"the figure swayed", frame(sway(0.25f, 0.6f)), CommandRun{1, 4}},
      {"nothing moved", frame(sway(0.2f, 0.5f)), std::nullopt},
      {"one layer turned on its own: the three above it still moved as one",
       frame(sway(0.25f, 0.6f), {Affine2::rotateDegrees(3)}), CommandRun{2, 3}},
      {"two layers on their own: no run of three", frame(sway(0.25f, 0.6f), {{}, Affine2::rotateDegrees(3)}),
       std::nullopt},
      {"a list of another length", longer, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(findMovedTogether(before, c.after, toPixels), c.want) << c.name;
  }
  // A layer that changed its picture breaks the run where it stands.
  SpriteCmd& second = const_cast<SpriteCmd&>(tinted.sprite(tinted.commands()[2]));
  second.color = {255, 0, 0, 255};
  EXPECT_EQ(findMovedTogether(before, tinted, toPixels), std::nullopt) << "tinted: runs of one and two are left";
}

TEST(MovingGroupTest, TheCommonMotionCarriesEveryLayer) {
  const Affine2 toPixels = CanvasFit::forOutput(540, 960).sceneToPixels();
  const DrawList a = frame(sway(0.1f, 0.0f)), b = frame(sway(0.6f, 2.5f));
  std::vector<SpriteCmd> from, to;
  for (size_t i = 1; i <= 4; ++i) {
    from.push_back(a.sprite(a.commands()[i]));
    to.push_back(b.sprite(b.commands()[i]));
  }
  const std::optional<Affine2> motion = commonMotion(from, to, toPixels);
  ASSERT_TRUE(motion);
  for (size_t i = 0; i < from.size(); ++i) {
    const Vec2 corner{from[i].width / 2, from[i].height / 2};
    const Vec2 moved = (*motion * toPixels * from[i].transform).apply(corner);
    const Vec2 want = (toPixels * to[i].transform).apply(corner);
    EXPECT_NEAR(moved.x, want.x, 0.02f) << i;
    EXPECT_NEAR(moved.y, want.y, 0.02f) << i;
  }
  to[3].width += 1;  // not the same picture any more
  EXPECT_FALSE(commonMotion(from, to, toPixels));
  EXPECT_FALSE(commonMotion(from, std::span<const SpriteCmd>(to).first(3), toPixels)) << "runs of other lengths";
}

}  // namespace
}  // namespace engine
