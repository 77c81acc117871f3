/*
 * Draws short command lists through the software renderer and checks the pixels against values
 * given by hand, by formula or by another render. The fixture holds the list, the texture source,
 * one renderer and the last picture: a test fills the list, calls render() and reads the picture,
 * clearing the commands between cases. The renderer lives for the whole test, so its cached
 * texture copies carry over from one render to the next, which the caching test depends on. Colour
 * comparisons allow a few levels a channel for rounding in blending and filtering.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/software_renderer.h"

namespace engine {
namespace {

// Textures are Images kept at stable addresses; the handle is the Image itself.
class FakeTextures : public TextureSource {
public:
    const void* add(Image image) { return &images_.emplace_back(std::move(image)); }
    // Casts without looking the handle up, so it must be one that add() returned.
    Image& image(const void* handle) { return *static_cast<Image*>(const_cast<void*>(handle)); }
    // Compares addresses and never reads through the handle, so a pointer that is not one of these
    // images just gives null. The test of bad commands relies on that.
    const Image* pixels(const void* texture) override {
        for (const Image& i : images_) {
            if (&i == texture) return &i;
        }
        return nullptr;
    }

private:
    // Appending to a deque leaves the existing elements where they are. A vector could move them
    // when it grows, and handles given out earlier would dangle.
    std::deque<Image> images_;
};

// With one colour throughout, filtering between texels cannot change the result, so a sample well
// inside the sprite has one exact expected colour.
Image solidImage(int w, int h, Rgba8 c) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) image.set(x, y, c);
    }
    return image;
}

constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
constexpr Rgba8 kBackground{20, 40, 60, 255};

// Renders at 270x480 (a quarter of the canvas) and reads pixels by scene position.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kW = 270, kH = 480;

    // Tests that clear the commands between cases still expect this colour wherever nothing is
    // drawn.
    void SetUp() override { list.clear = kBackground; }
    void render(int w = kW, int h = kH) { out = renderer.render(list, textures, w, h); }
    // Scene positions have their origin at the centre of the canvas with y pointing up, while
    // image rows run down, hence the minus. Position (300, -400) reads pixel x = 135 + 75 = 210, y
    // = 240 + 100 = 340. It uses kW and kH whatever size was rendered, so it only fits pictures of
    // the default size.
    Rgba8 at(float sceneX, float sceneY) const {
        const int x = static_cast<int>(std::floor(static_cast<float>(kW) / 2 + sceneX / 4));
        const int y = static_cast<int>(std::floor(static_cast<float>(kH) / 2 - sceneY / 4));
        return out.at(x, y);
    }
    void rect(Affine2 m, float w, float h, Rgba8 c) {
        list.addSprite({.texture = nullptr, .transform = m, .width = w, .height = h, .color = c});
    }

    DrawList list;
    FakeTextures textures;
    SoftwareRenderer renderer;
    Image out;
};

::testing::AssertionResult near(Rgba8 got, Rgba8 want, int tolerance = 2) {
    // The channels are promoted to int before the subtraction, so a difference below zero does not
    // wrap. The worst channel decides, alpha included.
    const int d = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b),
                            std::abs(got.a - want.a)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    // The unary plus makes the stream print 8-bit channels as numbers instead of characters.
    return ::testing::AssertionFailure() << "got (" << +got.r << "," << +got.g << "," << +got.b << "," << +got.a
                                         << ") want (" << +want.r << "," << +want.g << "," << +want.b << ","
                                         << +want.a << ")";
}

struct TransformCase {
    const char* name;
    Affine2 transform;
    float w, h;
    // Points in scene units, kept a few pixels from the edges so that antialiasing there cannot
    // decide the outcome.
    std::vector<Vec2> inside, outside;
};

TEST_F(RenderFixture, RectLandsWhereItsTransformPutsIt) {
    // In a product the right-hand transform applies first. The mirror case moves the square to x =
    // 200 and then flips it to -200. The scale case makes 300x50 about (-200, 300), so it spans x
    // from -350 to -50 and y from 275 to 325. Positive angles turn counter-clockwise: the bar at
    // 45 degrees covers (120, 120) and leaves (120, -120) bare.
    const TransformCase cases[] = {
        {"translate", Affine2::translate(300, -400), 200, 100,
         {{220, -370}, {380, -430}}, {{180, -400}, {420, -400}, {300, -340}, {300, -460}, {0, 0}}},
        // A wide bar turned a quarter turn stands upright.
        {"rotate90", Affine2::rotateDegrees(90), 400, 100,
         {{0, 180}, {0, -180}, {30, 0}}, {{180, 0}, {-180, 0}, {0, 220}}},
        {"rotate45", Affine2::rotateDegrees(45), 400, 40,
         {{120, 120}, {-120, -120}}, {{120, -120}, {-120, 120}, {180, 0}}},
        {"scale", Affine2::translate(-200, 300) * Affine2::scale(3, 0.5f), 100, 100,
         {{-340, 300}, {-60, 300}, {-200, 320}}, {{-380, 300}, {-20, 300}, {-200, 340}}},
        {"mirror", Affine2::scale(-1, 1) * Affine2::translate(200, 0), 100, 100,
         {{-200, 0}}, {{200, 0}}},
    };
    // Solid, and textured both when texels are smaller than output pixels and
    // when they are stretched (the renderer draws those two differently).
    const void* kSolid = nullptr;
    // The longest side, 400 units or 100 pixels, gets 2.56 of these texels to a pixel. The
    // shortest, 40 units or 10 pixels, stretches the 4 texels of the coarse texture to 2.5 pixels
    // each.
    const void* fine = textures.add(solidImage(256, 256, {255, 255, 255, 255}));
    const void* coarse = textures.add(solidImage(4, 4, {255, 255, 255, 255}));
    for (const TransformCase& c : cases) {
        for (const void* texture : {kSolid, fine, coarse}) {
            SCOPED_TRACE(::testing::Message()
                         << c.name << (texture == kSolid ? " solid" : texture == fine ? " fine" : " coarse"));
            list.clearCommands();
            // The texels are opaque white, so the tint alone sets the colour and the three
            // variants share one expected result.
            list.addSprite({.texture = texture, .transform = c.transform, .width = c.w, .height = c.h, .color = kRed});
            render();
            for (Vec2 p : c.inside) EXPECT_TRUE(near(at(p.x, p.y), kRed)) << p.x << "," << p.y;
            for (Vec2 p : c.outside) EXPECT_TRUE(near(at(p.x, p.y), kBackground)) << p.x << "," << p.y;
        }
    }
}

TEST_F(RenderFixture, TintMultipliesTextureAndBlendsOverWhatIsBelow) {
    struct Case {
        Rgba8 texel, tint;
    };
    // The cases take alpha from the tint alone, from the texel alone and from both. In the last
    // one the texel is fully transparent, so its colour must leave no trace.
    const Case cases[] = {
        {{255, 255, 255, 255}, {255, 128, 0, 255}},
        {{200, 100, 50, 255}, {255, 255, 255, 128}},
        {{200, 100, 50, 128}, {255, 255, 255, 255}},
        {{200, 100, 50, 200}, {128, 255, 64, 100}},
        {{90, 180, 30, 0}, {255, 255, 255, 255}},
    };
    const Rgba8 below{40, 200, 120, 255};
    for (int textureSize : {4, 256}) {  // stretched and finely sampled textures
        for (const Case& c : cases) {
            // Colours are given without alpha multiplied in, and the two alphas multiply. In the
            // second case a is 128 / 255 = 0.502, so red becomes 200 * 0.502 + 40 * 0.498, which
            // rounds to 120.
            const float a = c.texel.a / 255.0f * (c.tint.a / 255.0f);
            const auto blend = [&](uint8_t tex, uint8_t tint, uint8_t dst) {
                const float src = tex / 255.0f * (tint / 255.0f);
                return static_cast<uint8_t>(std::lround((src * a + dst / 255.0f * (1 - a)) * 255));
            };
            const Rgba8 want{blend(c.texel.r, c.tint.r, below.r), blend(c.texel.g, c.tint.g, below.g),
                             blend(c.texel.b, c.tint.b, below.b), 255};
            list.clearCommands();
            rect(Affine2(), 1080, 1920, below);
            list.addSprite({.texture = textures.add(solidImage(textureSize, textureSize, c.texel)),
                            .transform = Affine2::translate(100, 100) * Affine2::rotateDegrees(30),
                            .width = 300, .height = 300, .color = c.tint});
            // Stands clear of the turned sprite, whose corners reach left only to about x = -105,
            // so each sample sees one blend over the backdrop.
            rect(Affine2::translate(-300, 0), 100, 100, {255, 0, 0, 64});  // untextured alpha too
            render();
            EXPECT_TRUE(near(at(100, 100), want)) << "texel alpha " << +c.texel.a << " tint alpha " << +c.tint.a
                                                  << " texture size " << textureSize;
            // Here ra is 0.251, which gives red 64 + 40 * 0.749 = 94, green 150 and blue 90.
            const float ra = 64 / 255.0f;
            EXPECT_TRUE(near(at(-300, 0), {static_cast<uint8_t>(std::lround(255 * ra + below.r * (1 - ra))),
                                           static_cast<uint8_t>(std::lround(below.g * (1 - ra))),
                                           static_cast<uint8_t>(std::lround(below.b * (1 - ra))), 255}));
        }
    }
}

TEST_F(RenderFixture, TextureTopRowIsUpAndFilteringIsBilinear) {
    // 2x2 texture: top row red | green, bottom row blue | white.
    Image quad(2, 2);
    quad.set(0, 0, kRed);
    quad.set(1, 0, kGreen);
    quad.set(0, 1, kBlue);
    quad.set(1, 1, {255, 255, 255, 255});
    const void* tex = textures.add(std::move(quad));
    // Each texel covers 400 units, with its centre 200 units from the middle. The corner samples
    // at 380 lie beyond those centres, where there is no neighbour to mix in, so they show pure
    // texel colours.
    list.addSprite({.texture = tex, .transform = Affine2(), .width = 800, .height = 800});
    render();
    EXPECT_TRUE(near(at(-380, 380), kRed));
    EXPECT_TRUE(near(at(380, 380), kGreen));
    EXPECT_TRUE(near(at(-380, -380), kBlue));
    EXPECT_TRUE(near(at(380, -380), {255, 255, 255, 255}));
    // Halfway along the top edge red and green mix evenly.
    EXPECT_TRUE(near(at(0, 380), {128, 128, 0, 255}, 4));
}

TEST_F(RenderFixture, LaterCommandsCoverEarlierOnes) {
    // Both colour orders are drawn, so the outcome can only come from the order of the commands.
    // The squares overlap from x = -100 to 100, and x = -150 lies in the first one alone.
    for (bool redFirst : {true, false}) {
        list.clearCommands();
        const Rgba8 first = redFirst ? kRed : kGreen, second = redFirst ? kGreen : kRed;
        rect(Affine2::translate(-50, 0), 300, 300, first);
        rect(Affine2::translate(50, 0), 300, 300, second);
        render();
        EXPECT_TRUE(near(at(0, 0), second));
        EXPECT_TRUE(near(at(-150, 0), first));
    }
}

TEST_F(RenderFixture, LetterboxesOtherShapesWithBlackBars) {
    const Rgba8 black{0, 0, 0, 255};
    rect(Affine2(), 5000, 5000, kRed);  // overflowing content stays inside the canvas
    struct Case { int w, h; };
    for (const Case c : {Case{200, 200}, Case{100, 400}, Case{300, 480}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        render(c.w, c.h);
        // These are ASSERTs because the reads below index the picture by the requested size.
        ASSERT_EQ(out.width, c.w);
        ASSERT_EQ(out.height, c.h);
        // The canvas is 1080x1920 and fits by its tighter side. At 200x200 s is 0.104, so the
        // canvas is 112.5 pixels wide and barX is 43; at 100x400 barY is 111; at 300x480 barX is
        // 15. The bars must be black although the list has another clear colour.
        const float s = std::min(c.w / 1080.0f, c.h / 1920.0f);
        const int barX = static_cast<int>((c.w - 1080 * s) / 2), barY = static_cast<int>((c.h - 1920 * s) / 2);
        EXPECT_TRUE(near(out.at(c.w / 2, c.h / 2), kRed));
        if (barX > 2) {
            EXPECT_TRUE(near(out.at(barX / 2, c.h / 2), black));
            EXPECT_TRUE(near(out.at(c.w - 1 - barX / 2, c.h / 2), black));
            EXPECT_TRUE(near(out.at(barX + 2, 0), kRed));
        }
        if (barY > 2) {
            EXPECT_TRUE(near(out.at(c.w / 2, barY / 2), black));
            EXPECT_TRUE(near(out.at(c.w / 2, c.h - 1 - barY / 2), black));
            EXPECT_TRUE(near(out.at(0, barY + 2), kRed));
        }
        // Makes sure that at least one of the two branches above ran, since a shape without bars
        // would pass unchecked.
        EXPECT_GT(barX + barY, 2);
    }
}

// Fill coverage of a 400x400 rect, sampled inside each region named below.
enum Point { L, R, T, B, TL, TR, BL, BR, BottomNearLeft, LeftNearBottom, kPointCount };
// The rect spans -200 to 200 both ways. The 10s keep points off the centre lines, where a half or
// quarter fill ends. BL is off the diagonal, so an eighth of a turn from the bottom stops short of
// it.
constexpr Vec2 kPoints[kPointCount] = {{-150, 10}, {150, 10}, {10, 150}, {10, -150}, {-150, 150},
                                       {150, 150}, {-150, -120}, {150, -150}, {-40, -150}, {-150, -40}};

struct FillCase {
    FillMethod fill;
    float amount;
    int origin;
    bool clockwise;
    // Order does not matter, because the test searches this list for each point.
    std::vector<Point> covered;  // every other point must show the background
};

TEST_F(RenderFixture, FillsRevealTheExpectedPart) {
    using enum FillMethod;
    const std::vector<Point> all = {L, R, T, B, TL, TR, BL, BR, BottomNearLeft, LeftNearBottom};
    // Origin 0 is left and 1 right for Horizontal, and 0 bottom and 1 top for Vertical. For
    // Radial360, 0 to 3 are bottom, right, top and left. An amount of 0.125 from the bottom sweeps
    // 45 degrees clockwise, towards the left: BottomNearLeft is at about 15 degrees and covered,
    // BL at about 51 and not. Amounts outside 0 to 1 act as the nearer limit.
    const FillCase cases[] = {
        {Simple, 0.3f, 0, true, all},  // fill amount only matters for the fill methods
        {Horizontal, 0, 0, true, {}},
        {Horizontal, 0.5f, 0, true, {L, TL, BL, BottomNearLeft, LeftNearBottom}},
        {Horizontal, 0.5f, 1, true, {R, TR, BR, T, B}},
        {Horizontal, 1, 1, true, all},
        {Horizontal, 1.5f, 0, true, all},
        {Horizontal, -0.5f, 0, true, {}},
        {Vertical, 0, 0, true, {}},
        {Vertical, 0.5f, 0, true, {B, BL, BR, BottomNearLeft, LeftNearBottom}},
        {Vertical, 0.5f, 1, true, {T, TL, TR, L, R}},
        {Vertical, 1, 0, true, all},
        {Radial360, 0, 0, true, {}},
        {Radial360, 0.5f, 0, true, {L, TL, BL, BottomNearLeft, LeftNearBottom}},
        {Radial360, 0.5f, 0, false, {R, TR, BR, T, B}},
        {Radial360, 0.25f, 0, true, {BL, BottomNearLeft, LeftNearBottom}},
        {Radial360, 0.25f, 1, true, {BR, B}},
        {Radial360, 0.25f, 2, true, {TR, R, T}},
        {Radial360, 0.25f, 3, true, {TL, L}},
        {Radial360, 0.25f, 3, false, {BL, LeftNearBottom, BottomNearLeft}},
        {Radial360, 0.125f, 0, true, {BottomNearLeft}},
        {Radial360, 0.75f, 0, true, {L, R, T, TL, TR, BL, BottomNearLeft, LeftNearBottom}},
        {Radial360, 1, 2, false, all},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(c.fill) << " amount " << c.amount
                                          << " origin " << c.origin << (c.clockwise ? " cw" : " ccw"));
        list.clearCommands();
        list.addSprite({.texture = nullptr, .transform = Affine2(), .width = 400, .height = 400, .color = kRed,
                        .fill = c.fill, .fillAmount = c.amount, .fillOrigin = c.origin,
                        .fillClockwise = c.clockwise});
        render();
        for (int p = 0; p < kPointCount; ++p) {
            const bool covered = std::find(c.covered.begin(), c.covered.end(), p) != c.covered.end();
            EXPECT_TRUE(near(at(kPoints[p].x, kPoints[p].y), covered ? kRed : kBackground)) << "point " << p;
        }
    }
}

TEST_F(RenderFixture, PartialFillShowsThePartOfTheTextureItReveals) {
    for (int n : {4, 256}) {  // stretched and finely sampled textures
        SCOPED_TRACE(n);
        // Left half red, right half green; top half of a second texture blue, bottom red.
        Image leftRight = solidImage(n, n, kRed), topBottom = solidImage(n, n, kBlue);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                if (x >= n / 2) leftRight.set(x, y, kGreen);
                if (y >= n / 2) topBottom.set(x, y, kRed);
            }
        }
        list.clearCommands();
        list.addSprite({.texture = textures.add(std::move(leftRight)), .transform = Affine2::translate(-250, 0),
                        .width = 400, .height = 400, .fill = FillMethod::Horizontal, .fillAmount = 0.5f});
        list.addSprite({.texture = textures.add(std::move(topBottom)), .transform = Affine2::translate(250, 0),
                        .width = 400, .height = 400, .fill = FillMethod::Vertical, .fillAmount = 0.5f,
                        .fillOrigin = 1});
        render();
        // Bilinear blending reaches half a texel past a colour edge; a squashed
        // image would show green / red at the inner sample points.
        EXPECT_TRUE(near(at(-400, 0), kRed));
        // The sprite spans x from -450 to -50 and its colours meet at -250. With 4 texels,
        // blending reaches 50 units to -300, so -310 is still pure red. An image squashed into the
        // revealed half would change colour at -350 and show green here.
        EXPECT_TRUE(near(at(-310, 0), kRed));
        EXPECT_TRUE(near(at(-200, 0), kBackground));
        EXPECT_TRUE(near(at(250, 170), kBlue));
        // The same check upright: the colours meet at y = 0 and blend up to 50, so 60 is pure
        // blue. A squashed image would have turned red below 100.
        EXPECT_TRUE(near(at(250, 60), kBlue));
        EXPECT_TRUE(near(at(250, -30), kBackground));
    }
}

// The limits start inverted so that the first inked pixel sets all four. With no ink they keep
// those values and mean nothing, so check count first.
struct InkBox {
    int count = 0;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;  // scene units
};

InkBox inkOf(const Image& out, Rgba8 background) {
    InkBox ink;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            // The wide tolerance leaves out the faintest antialiased pixels, which would otherwise
            // stretch the box.
            if (near(out.at(x, y), background, 8)) continue;
            ++ink.count;
            // Takes the pixel's centre and reverses the quarter scale: in a 270 wide picture x =
            // 135 gives (135.5 - 135) * 4 = 2. The factor 4 is fixed, so this fits pictures at the
            // fixture's default size only.
            const float sx = (static_cast<float>(x) + 0.5f - static_cast<float>(out.width) / 2) * 4;
            const float sy = (static_cast<float>(out.height) / 2 - static_cast<float>(y) - 0.5f) * 4;
            ink.minX = std::min(ink.minX, sx), ink.maxX = std::max(ink.maxX, sx);
            ink.minY = std::min(ink.minY, sy), ink.maxY = std::max(ink.maxY, sy);
        }
    }
    return ink;
}

TEST_F(RenderFixture, TextInksInsideItsBoxAlignedAsAsked) {
    // Box 800x200 centred at (0, 300).
    const float boxLeft = -400, boxRight = 400, boxCentreY = 300, margin = 24;
    // Holds the regular weight's count for the bold pass that follows it. The inner loop must
    // therefore go through false before true.
    int regularInk = 0;
    for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
        for (bool bold : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "align " << static_cast<int>(align) << " bold " << bold);
            list.clearCommands();
            list.addText({.transform = Affine2::translate(0, boxCentreY), .width = 800, .height = 200,
                          .fontSize = 90, .color = {255, 255, 255, 255}, .align = align, .bold = bold},
                         "Hello");
            render();
            const InkBox ink = inkOf(out, kBackground);
            ASSERT_GT(ink.count, 200);
            EXPECT_GE(ink.minX, boxLeft - margin);
            EXPECT_LE(ink.maxX, boxRight + margin);
            EXPECT_GE(ink.minY, boxCentreY - 100 - margin);
            EXPECT_LE(ink.maxY, boxCentreY + 100 + margin);
            EXPECT_NEAR((ink.minY + ink.maxY) / 2, boxCentreY, 25);  // vertically centred
            // The margin of 24 units is 6 pixels. Left-aligned ink must begin left of -376,
            // right-aligned ink must end right of 376, and the middle of centred ink may be 3
            // pixels off zero.
            switch (align) {
                case TextAlign::Left: EXPECT_LT(ink.minX, boxLeft + margin); break;
                case TextAlign::Right: EXPECT_GT(ink.maxX, boxRight - margin); break;
                case TextAlign::Center: EXPECT_NEAR((ink.minX + ink.maxX) / 2, 0, 12); break;
            }
            if (bold) {
                // Bold must ink over a tenth more pixels than the regular weight with the same
                // alignment, which would not happen if the flag had no effect.
                EXPECT_GT(ink.count, regularInk * 11 / 10);
            } else {
                regularInk = ink.count;
            }
        }
    }
}

// The half turn applies first, about the text's own centre, and then the move. In the opposite
// order the text would land at y = 500 instead of -500.
TEST_F(RenderFixture, TextFollowsItsTransform) {
    // Upside-down text still inks inside its (rotated) box, which sits low on the canvas.
    list.addText({.transform = Affine2::translate(0, -500) * Affine2::rotateDegrees(180), .width = 600,
                  .height = 120, .fontSize = 70, .color = {255, 255, 0, 255}},
                 "Line one\nLine two");
    render();
    const InkBox ink = inkOf(out, kBackground);
    ASSERT_GT(ink.count, 200);
    EXPECT_NEAR((ink.minY + ink.maxY) / 2, -500, 25);
    EXPECT_GT(ink.maxY - ink.minY, 100);  // two lines tall
}

TEST_F(RenderFixture, BadCommandsAreSkippedWithoutSpoilingTheFrame) {
    const void* unknownTexture = &list;  // the source has no pixels for it
    // Unlike the unknown handle, this one is found, but its image has no pixels to sample.
    const void* empty = textures.add(Image());
    list.addSprite({.texture = nullptr, .transform = Affine2::scale(0, 1), .width = 100, .height = 100, .color = kRed});
    list.addSprite({.texture = unknownTexture, .transform = Affine2(), .width = 100, .height = 100});
    list.addSprite({.texture = empty, .transform = Affine2(), .width = 100, .height = 100});
    list.addSprite({.texture = nullptr, .transform = Affine2::translate(NAN, 0), .width = 100, .height = 100, .color = kRed});
    list.addSprite({.texture = nullptr, .transform = Affine2(), .width = 0, .height = 100, .color = kRed});
    list.addText({.transform = Affine2::translate(0, 400), .width = 600, .height = 100, .fontSize = 60,
                  .color = {255, 255, 255, 255}}, "bad \xC3\x28 \xFF utf8");
    list.addText({.transform = Affine2::scale(0), .width = 600, .height = 100, .fontSize = 60}, "collapsed");
    // Comes last, so it shows only if drawing carries on past the commands that cannot be drawn.
    rect(Affine2::translate(0, -300), 200, 200, kGreen);
    render();
    // Except for the one placed at NAN, the bad sprites are centred here, so plain background
    // means that none of them left a mark.
    EXPECT_TRUE(near(at(0, 0), kBackground));
    EXPECT_TRUE(near(at(0, -300), kGreen));
    // The square alone gives 2500 pixels, so at least 100 more have to come from the text. Its
    // invalid UTF-8 bytes must not make the whole string vanish.
    EXPECT_GT(inkOf(out, kBackground).count, 50 * 50 + 100);  // the 50x50 px green square plus the sanitised text
}

TEST_F(RenderFixture, TextureCopiesAreCachedUntilForgotten) {
    const void* tex = textures.add(solidImage(8, 8, kRed));
    list.addSprite({.texture = tex, .transform = Affine2(), .width = 200, .height = 200});
    list.addSprite({.texture = tex, .transform = Affine2::translate(300, 0), .width = 100, .height = 100,
                    .color = {0, 255, 255, 255}});  // tinted to black
    render();
    // Two sprites with different tints share one texture, and the count stays at one.
    EXPECT_EQ(renderer.cachedTextureCount(), 1u);
    EXPECT_TRUE(near(at(300, 0), {0, 0, 0, 255}));

    // The edit keeps the same address, so the handle alone gives the renderer no sign that the
    // pixels changed.
    Image& pixels = textures.image(tex);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) pixels.set(x, y, kGreen);
    }
    render();
    EXPECT_TRUE(near(at(0, 0), kRed)) << "in-place edits are not seen until forget()";
    renderer.forget(tex);
    EXPECT_EQ(renderer.cachedTextureCount(), 0u);
    render();
    EXPECT_TRUE(near(at(0, 0), kGreen));
    // The tint removes red and keeps green, so the second sprite turns from black to green. That
    // shows the tinted drawing was renewed along with the plain one.
    EXPECT_TRUE(near(at(300, 0), {0, 255, 0, 255}));
}

// A window's own pixels: the same picture as an offscreen render, written as
// 0x00RRGGBB words into rows that may be longer than the picture.
TEST_F(RenderFixture, DrawingIntoXrgbPixelsGivesTheSamePicture) {
    rect(Affine2(), 1080, 1920, {40, 200, 120, 255});
    list.addSprite({.texture = textures.add(solidImage(8, 8, {200, 100, 50, 200})),
                    .transform = Affine2::translate(100, 100) * Affine2::rotateDegrees(30),
                    .width = 300, .height = 300, .color = {128, 255, 64, 180}});
    rect(Affine2::translate(-300, 0), 100, 100, {255, 0, 0, 64});
    render();

    constexpr uint32_t kPadding = 0xDEADBEEF;
    // Three spare words end each row. The stride argument is in bytes, so 273 words are passed as
    // 1092.
    const int strideWords = kW + 3;
    std::vector<uint32_t> pixels(static_cast<size_t>(strideWords) * kH, kPadding);
    ASSERT_TRUE(renderer.renderIntoXrgb(list, textures, kW, kH, pixels.data(), strideWords * 4));
    int differing = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const uint32_t w = pixels[static_cast<size_t>(y * strideWords + x)];
            const Rgba8 want = out.at(x, y);
            // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The top byte is
            // ignored, and alpha is set to 255 to match the opaque offscreen picture.
            const Rgba8 got{static_cast<uint8_t>(w >> 16), static_cast<uint8_t>(w >> 8), static_cast<uint8_t>(w), 255};
            differing += near(got, want, 1) ? 0 : 1;
        }
        // The words past the picture's width must keep their filling, because they are not part of
        // the picture.
        for (int x = kW; x < strideWords; ++x) ASSERT_EQ(pixels[static_cast<size_t>(y * strideWords + x)], kPadding);
    }
    EXPECT_EQ(differing, 0);

    // A row of 270 words needs 1080 bytes and this stride gives 1076. A zero width and a null
    // buffer are refused in the same way below.
    EXPECT_FALSE(renderer.renderIntoXrgb(list, textures, kW, kH, pixels.data(), kW * 4 - 4)) << "stride too short";
    EXPECT_FALSE(renderer.renderIntoXrgb(list, textures, 0, kH, pixels.data(), strideWords * 4));
    EXPECT_FALSE(renderer.renderIntoXrgb(list, textures, kW, kH, nullptr, strideWords * 4));
}

// The renderer keeps only the inked part of a texture. A texture whose clear
// margin holds one faint texel in each corner is kept whole, and must draw the
// same picture (the faint texels change nothing by more than one level).
TEST_F(RenderFixture, TexturesCutToTheirInkDrawAsTheWholeTexture) {
    // The ink fills 32x32 texels, x from 20 to 51 and y from 8 to 39, and sits off centre, so a
    // cut that was placed wrongly would shift the picture. Alpha runs from 148 to 210, so the ink
    // ends in a hard step to clear.
    Image art(64, 64);
    for (int y = 8; y < 40; ++y)
        for (int x = 20; x < 52; ++x)
            art.set(x, y, {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(255 - y * 4), 90,
                           static_cast<uint8_t>(120 + x + y)});
    Image whole = art;
    // Alpha 1 in the four corners makes the inked part span the whole 64x64 texture, so nothing
    // can be cut away.
    for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) whole.set(x, y, {0, 0, 0, 1});
    const void* cut = textures.add(std::move(art));
    const void* uncut = textures.add(std::move(whole));

    struct Case {
        const char* name;
        Affine2 transform;
        Rgba8 color;
        FillMethod fill = FillMethod::Simple;
    };
    // At a quarter of the canvas, 256-wide sprites of 64 texels put a texel on `scale` pixels.
    const Case cases[] = {
        {"shrunk between pixels", Affine2::translate(41.3f, -77.9f) * Affine2::scale(0.75f), {255, 255, 255, 255}},
        {"tinted and faded", Affine2::translate(-100.6f, 10.2f) * Affine2::scale(1.2f, 0.6f), {255, 120, 60, 170}},
        {"magnified: cut to its shape from edge-padded texels", Affine2::translate(10.4f, 20) * Affine2::scale(3),
         {255, 255, 255, 255}},
        {"turned and magnified: through a mask", Affine2::translate(12.5f, 30) * Affine2::rotateDegrees(35) *
                                                     Affine2::scale(2.5f),
         {200, 255, 255, 200}},
        {"half revealed", Affine2::translate(-5, 5) * Affine2::scale(2), {255, 255, 255, 255}, FillMethod::Horizontal},
        {"at under half a pixel a texel: a copy of 2x2 averages", Affine2::translate(7.7f, -3.1f) * Affine2::scale(0.45f),
         {255, 255, 255, 255}},
        {"at under a quarter: 4x4 averages, tinted", Affine2::translate(-30.2f, 8.6f) * Affine2::scale(0.24f),
         {120, 255, 200, 255}},
    };
    for (const Case& c : cases) {
        const auto picture = [&](const void* texture) {
            list.clearCommands();
            // The half fill amount is passed in all the cases but only matters to the one with a
            // Horizontal fill, as Simple ignores it.
            list.addSprite({.texture = texture, .transform = c.transform, .width = 256, .height = 256,
                            .color = c.color, .fill = c.fill, .fillAmount = 0.5f});
            render();
            // Returns a copy, which is needed because the next render replaces the fixture's
            // picture.
            return out;
        };
        const Image fromCut = picture(cut), fromWhole = picture(uncut);
        int differing = 0, inked = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                differing += near(fromCut.at(x, y), fromWhole.at(x, y)) ? 0 : 1;
                // Counts pixels that differ from the background at all. Without this count, two
                // empty pictures would agree and the case would pass.
                inked += fromCut.at(x, y) == kBackground ? 0 : 1;
            }
        EXPECT_EQ(differing, 0) << c.name;
        EXPECT_GT(inked, 40) << c.name;  // the smallest case covers about 8x8 pixels
    }
}

TEST_F(RenderFixture, NonPositiveOutputSizeGivesAnEmptyImage) {
    rect(Affine2(), 100, 100, kRed);
    // With a width of zero there is nothing to draw on, and the result must be an empty image even
    // though the height is positive and the list holds a sprite.
    render(0, 100);
    EXPECT_EQ(out.width, 0);
    EXPECT_TRUE(out.pixels.empty());
}

}  // namespace
}  // namespace engine
