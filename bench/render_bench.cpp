#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "engine/render/software_renderer.h"
#include "engine/render/transformed_blit.h"

namespace {

class BenchTextures : public engine::TextureSource {
public:
    BenchTextures() {
        for (size_t i = 0; i < images_.size(); ++i) {
            const int size = i % 2 == 0 ? 64 : 128;
            engine::Image& image = images_[i];
            image = engine::Image(size, size);
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    // A soft disc so blending runs on partly transparent edges too.
                    const int dx = x - size / 2, dy = y - size / 2, r = size / 2;
                    const int d2 = dx * dx + dy * dy;
                    const auto alpha = static_cast<uint8_t>(d2 < r * r ? 255 - 200 * d2 / (r * r) : 0);
                    image.set(x, y, {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4),
                                     static_cast<uint8_t>(40 * i), alpha});
                }
            }
        }
    }
    const engine::Image* handle(size_t i) const { return &images_[i % images_.size()]; }
    const engine::Image* pixels(const void* texture) override { return static_cast<const engine::Image*>(texture); }

private:
    std::array<engine::Image, 8> images_;
};

// Sprites scattered over the canvas at random angles and sizes (about 30 to
// 130 output pixels across). Tints come from a small palette, as dyed clothes
// do, or are all different (a worst case: every tinted copy is recoloured).
// Rotated sprites take Cairo's general (slower) image path.
engine::DrawList makeScene(const BenchTextures& textures, int count, bool uniqueTints, bool rotated) {
    engine::DrawList list;
    list.clear = {230, 220, 240, 255};
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-500, 500), y(-900, 900), angle(0, 360), size(60, 260);
    std::uniform_int_distribution<int> channel(128, 255), pick(0, 5);
    const engine::Rgba8 palette[6] = {{255, 255, 255, 255}, {255, 255, 255, 160}, {255, 200, 200, 255},
                                      {200, 255, 220, 255}, {180, 180, 255, 255}, {255, 230, 150, 200}};
    for (int i = 0; i < count; ++i) {
        const float s = size(rng);
        engine::Rgba8 tint = palette[pick(rng)];
        if (uniqueTints) {
            tint = {static_cast<uint8_t>(channel(rng)), static_cast<uint8_t>(channel(rng)),
                    static_cast<uint8_t>(channel(rng)), tint.a};
        }
        list.addSprite({.texture = textures.handle(static_cast<size_t>(i)),
                        .transform = engine::Affine2::translate(x(rng), y(rng)) *
                                     engine::Affine2::rotateDegrees(rotated ? angle(rng) : 0),
                        .width = s,
                        .height = s,
                        .color = tint});
    }
    return list;
}

// Args: {0 palette tints / 1 a different tint per sprite, 1 rotated / 0 upright}.
void BM_SoftwareRender300Sprites(benchmark::State& state) {
    BenchTextures textures;
    const engine::DrawList list = makeScene(textures, 300, state.range(0) == 1, state.range(1) == 1);
    engine::SoftwareRenderer renderer;
    engine::Image out;
    renderer.renderInto(list, textures, 540, 960, out);  // warm the texture cache
    for (auto _ : state) {
        renderer.renderInto(list, textures, 540, 960, out);
        benchmark::DoNotOptimize(out.pixels.data());
    }
}
BENCHMARK(BM_SoftwareRender300Sprites)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

namespace {

// A figure as the window shows a swaying model: a 250x500 pixel picture of her
// layers (opaque inside, a soft edge, colours that vary so no two texels are alike),
// held at `finer` texels to a pixel each way, composited a little turned, scaled and
// shifted by part of a pixel over a 540x960 frame, as each frame of the idle life does.
void BM_TransformedBlitFigure(benchmark::State& state) {
    const int finer = static_cast<int>(state.range(0));
    const int w = 250 * finer + 2, h = 500 * finer + 2;
    std::vector<uint32_t> picture(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    for (int y = 1; y < h - 1; ++y) {
        for (int x = 1; x < w - 1; ++x) {
            const double dx = (x - w / 2.0) / (w / 2.0 - 2), dy = (y - h / 2.0) / (h / 2.0 - 2);
            const double d = dx * dx * 2.2 + dy * dy;  // a tall ellipse, about half the box
            if (d >= 1) continue;
            const auto a = static_cast<uint32_t>(d < 0.9 ? 255 : 255 * (1 - d) / 0.1);
            const auto r = static_cast<uint32_t>((x * 7 + y) % 256) * a / 255;
            const auto g = static_cast<uint32_t>((y * 3) % 256) * a / 255;
            const auto b = static_cast<uint32_t>((x + y * 5) % 256) * a / 255;
            picture[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    std::vector<engine::InkPicture::Span> rows;
    engine::findInkRows(picture.data(), w, h, w, rows);
    const engine::InkPicture ink{picture.data(), w, h, w, rows};
    std::vector<uint32_t> frame(540u * 960u, 0x00F0D0E0u);
    const engine::Affine2 motion = engine::Affine2::translate(270.3f, 560.2f) * engine::Affine2::rotateDegrees(0.6f) *
                                   engine::Affine2::scale(1.002f, 1.006f) * engine::Affine2::translate(-126, -480);
    const engine::Affine2 toPicture = engine::Affine2::scale(static_cast<float>(finer)) * *motion.inverse();
    const engine::PixelRect clip{130, 60, 410, 600};
    for (auto _ : state) {
        engine::blitTransformed(ink, toPicture, frame.data(), 540, clip);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TransformedBlitFigure)->ArgName("finer")->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
