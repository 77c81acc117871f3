// Repainting only what changed between two draw lists must leave the same
// pixels as drawing the new list whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/frame_damage.h"
#include "engine/render/software_renderer.h"

namespace engine {
namespace {

class OneTexture : public TextureSource {
public:
    OneTexture() : image(32, 32) {
        // Soft alpha and colour ramps, so a misplaced or missing bilinear edge shows,
        // inside a clear margin: the copy holds less than the sprite's rect, and
        // bounds cut to it must still hold all the sprite draws.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const bool clear = x < 5 || x >= 27 || y < 3 || y >= 29;
                image.set(x, y, {static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8), 200,
                                 static_cast<uint8_t>(clear ? 0 : 80 + (x + y) * 2)});
            }
    }
    const Image* pixels(const void* texture) override { return texture == this ? &image : nullptr; }
    Image image;
};

// A still backdrop and a still half-transparent panel over whatever moves; the
// label and the markers say what each frame changes.
struct Scene {
    float moverX = -200, moverScale = 0.5f, moverAngle = 0;
    Rgba8 moverTint{255, 255, 255, 255};
    std::string label = "10";
    int markers = 3;        // boxes between the mover and the panel: adding one shifts the rest of the list
    bool panelFirst = false;  // the panel drawn under the mover instead of over it
};

DrawList build(const Scene& s, const void* texture) {
    DrawList list;
    list.clear = {20, 40, 60, 255};
    list.addSprite({.texture = nullptr, .transform = {}, .width = 1080, .height = 1920, .color = {40, 80, 120, 255}});
    const SpriteCmd panel{.texture = texture, .transform = Affine2::translate(0, 100), .width = 500, .height = 400,
                          .color = {255, 255, 255, 140}};
    if (s.panelFirst) list.addSprite(panel);
    list.addSprite({.texture = texture,
                    .transform = Affine2::translate(s.moverX, 100) * Affine2::rotateDegrees(s.moverAngle) *
                                 Affine2::scale(s.moverScale),
                    .width = 300, .height = 300, .color = s.moverTint});
    for (int i = 0; i < s.markers; ++i)
        list.addSprite({.texture = nullptr, .transform = Affine2::translate(-400.0f + 90.0f * static_cast<float>(i), -600),
                        .width = 60, .height = 60, .color = {255, 200, 0, 255}});
    if (!s.panelFirst) list.addSprite(panel);
    list.addText({.transform = Affine2::translate(300, 850), .width = 300, .height = 100, .fontSize = 64,
                  .color = {255, 255, 255, 255}},
                 s.label);
    return list;
}

TEST(FrameDamageTest, RepaintingWhatChangedGivesTheWholeDrawingsPixels) {
    constexpr int kW = 270, kH = 480;
    OneTexture textures;
    SoftwareRenderer renderer;
    std::vector<uint32_t> window(static_cast<size_t>(kW) * kH), fresh(window.size());
    std::vector<PixelRect> shownBounds, bounds;
    DrawList shown = build(Scene{}, &textures);
    ASSERT_TRUE(renderer.renderIntoXrgb(shown, textures, kW, kH, window.data(), kW * 4));
    renderer.commandBounds(shown, kW, kH, shownBounds, &textures);

    struct Step {
        const char* name;
        Scene scene;
    };
    const Step steps[] = {
        {"the mover slides under the still panel", {.moverX = 150}},
        {"it moves by a fraction of a pixel", {.moverX = 151.3f}},
        {"it grows, turns and changes tint", {.moverX = 151.3f, .moverScale = 0.8f, .moverAngle = 30,
                                              .moverTint = {255, 120, 120, 200}}},
        {"the label changes", {.moverX = 151.3f, .moverScale = 0.8f, .moverAngle = 30,
                               .moverTint = {255, 120, 120, 200}, .label = "1,234"}},
        {"a marker appears in the middle of the list", {.label = "1,234", .markers = 4}},
        {"two go", {.label = "1,234", .markers = 2}},
        {"the panel goes under the mover", {.label = "1,234", .markers = 2, .panelFirst = true}},
    };
    FrameDamage damage;
    for (const Step& step : steps) {
        const DrawList next = build(step.scene, &textures);
        renderer.commandBounds(next, kW, kH, bounds, &textures);
        ASSERT_TRUE(damage.compare(shown, shownBounds, next, bounds, kW, kH)) << step.name << ": drawn whole";
        ASSERT_TRUE(renderer.redrawIntoXrgb(next, textures, kW, kH, window.data(), kW * 4, damage.rects()));
        ASSERT_TRUE(renderer.renderIntoXrgb(next, textures, kW, kH, fresh.data(), kW * 4));
        // Boxes of the clip start pixman's bilinear stepping at other pixels, which can
        // round a channel of an edge pixel by one: the renderer tests' tolerance of 2.
        int differing = 0;
        for (size_t i = 0; i < window.size(); ++i) {
            for (int shift = 0; shift < 24; shift += 8) {
                const int got = static_cast<int>(window[i] >> shift & 0xFF), want = static_cast<int>(fresh[i] >> shift & 0xFF);
                if (std::abs(got - want) > 2) {
                    ++differing;
                    break;
                }
            }
        }
        EXPECT_EQ(differing, 0) << step.name;
        shown = next;
        shownBounds = bounds;
    }
}

TEST(FrameDamageTest, ChangedCommandsDamageTheirOldAndNewPlaceOnly) {
    constexpr int kW = 270, kH = 480;
    OneTexture textures;
    SoftwareRenderer renderer;
    const DrawList before = build(Scene{}, &textures);
    std::vector<PixelRect> beforeBounds, afterBounds;
    renderer.commandBounds(before, kW, kH, beforeBounds);
    FrameDamage damage;

    const auto damagedPixels = [&](const Scene& s) {
        const DrawList after = build(s, &textures);
        renderer.commandBounds(after, kW, kH, afterBounds);
        if (!damage.compare(before, beforeBounds, after, afterBounds, kW, kH)) return -1;
        int area = 0;
        for (const PixelRect& r : damage.rects()) area += (r.x1 - r.x0) * (r.y1 - r.y0);
        return area;
    };
    EXPECT_EQ(damagedPixels(Scene{}), 0) << "an equal list";
    // The mover is 150x150 canvas pixels, about 38x38 here: with margins and tiles,
    // two places of it are well under a tenth of the frame.
    const int moved = damagedPixels({.moverX = 150});
    EXPECT_GT(moved, 2 * 38 * 38);
    EXPECT_LT(moved, kW * kH / 10);
    EXPECT_LT(damagedPixels({.markers = 4}), kW * kH / 20) << "one box added: the rest of the list paired again";

    Scene changed;
    changed.label = "1";
    DrawList recoloured = build(changed, &textures);
    recoloured.clear = {0, 0, 0, 255};
    renderer.commandBounds(recoloured, kW, kH, afterBounds);
    EXPECT_FALSE(damage.compare(before, beforeBounds, recoloured, afterBounds, kW, kH)) << "a new clear colour";
}

}  // namespace
}  // namespace engine
