// A sprite drawn from its resampled pixels must look as it does drawn straight
// from its texture. A texture and tint that changed placement in the frame
// before are drawn straight, which gives the reference picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/render/software_renderer.h"

namespace engine {
namespace {

class OneTexture : public TextureSource {
public:
    OneTexture() : image(64, 64) {
        // Art in the middle of a clear rect (the resampled copy is cut to it), with soft edges.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool ink = x >= 16 && x < 48 && y >= 8 && y < 40;
                image.set(x, y, {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(255 - y * 4), 90,
                                 static_cast<uint8_t>(ink ? 120 + x + y : 0)});
            }
    }
    const Image* pixels(const void* texture) override { return texture == this ? &image : nullptr; }
    Image image;
};

// A quarter of the canvas: a 256-wide sprite of the 64-texel texture under a scale
// of at most 1.25 puts a texel on at most 1.25 pixels, the sprites painted whole.
constexpr int kW = 270, kH = 480;

DrawList sceneWith(const SpriteCmd& sprite) {
    DrawList list;
    list.clear = {20, 40, 60, 255};
    list.addSprite({.texture = nullptr, .transform = {}, .width = 600, .height = 600, .color = {200, 200, 40, 255}});
    list.addSprite(sprite);
    return list;
}

int largestChannelDifference(const Image& a, const Image& b) {
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        worst = std::max(worst, std::abs(static_cast<int>(a.pixels[i]) - static_cast<int>(b.pixels[i])));
    return a.pixels.size() == b.pixels.size() ? worst : 256;
}

TEST(SpriteCacheTest, ResampledSpritesLookAsDrawnStraightFromTheirTexture) {
    struct Case {
        const char* name;
        Affine2 transform;
        Rgba8 color;
    };
    const Case cases[] = {
        {"shrunk, on whole pixels", Affine2::translate(40, 80) * Affine2::scale(0.75f), {255, 255, 255, 255}},
        {"shrunk, between pixels", Affine2::translate(41.3f, -77.9f) * Affine2::scale(0.75f), {255, 255, 255, 255}},
        {"tinted and faded", Affine2::translate(-100.6f, 10.2f) * Affine2::scale(1.2f, 0.6f), {255, 120, 60, 170}},
        {"turned", Affine2::translate(12.5f, 30) * Affine2::rotateDegrees(35) * Affine2::scale(0.9f),
         {200, 255, 255, 255}},
        {"mirrored", Affine2::translate(0, 0) * Affine2::scale(-0.8f, 0.8f), {255, 255, 255, 255}},
    };
    OneTexture textures;
    for (const Case& c : cases) {
        const SpriteCmd sprite{.texture = &textures, .transform = c.transform, .width = 256, .height = 256,
                               .color = c.color};
        SpriteCmd elsewhere = sprite;
        elsewhere.transform = Affine2::translate(0.25f, 0) * sprite.transform;

        SoftwareRenderer straight;  // placed elsewhere the frame before: drawn from the texture
        straight.render(sceneWith(elsewhere), textures, kW, kH);
        const Image reference = straight.render(sceneWith(sprite), textures, kW, kH);

        SoftwareRenderer cached;  // first seen: resampled, then drawn from those pixels
        const Image first = cached.render(sceneWith(sprite), textures, kW, kH);
        const Image again = cached.render(sceneWith(sprite), textures, kW, kH);
        const SpriteCmd moved{.texture = &textures, .transform = Affine2::translate(16, -8) * sprite.transform,
                              .width = 256, .height = 256, .color = c.color};
        const Image shifted = cached.render(sceneWith(moved), textures, kW, kH);  // whole pixels: the same copy
        SoftwareRenderer fresh;
        fresh.render(sceneWith(elsewhere), textures, kW, kH);
        const Image shiftedReference = fresh.render(sceneWith(moved), textures, kW, kH);

        // The renderer tests' tolerance: pixman can round a channel differently by one.
        EXPECT_LE(largestChannelDifference(first, reference), 2) << c.name;
        EXPECT_LE(largestChannelDifference(again, reference), 2) << c.name;
        EXPECT_LE(largestChannelDifference(shifted, shiftedReference), 2) << c.name;
        SpriteCmd hidden = sprite;
        hidden.color.a = 0;
        EXPECT_GT(largestChannelDifference(reference, SoftwareRenderer().render(sceneWith(hidden), textures, kW, kH)), 2)
            << c.name << ": the sprite shows";
    }
}

}  // namespace
}  // namespace engine
