#pragma once

// Which pixels of a window differ between the draw list it shows and the next
// one, so a software drawer can repaint just those. Commands are paired in
// painter's order; a pair that is not identical, and every command without a
// partner (appeared or gone), damages its bounds in both pictures. A pixel
// outside the damage is covered by the same commands in the same order in both
// lists, so it keeps its colour.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

// Output pixels [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool overlaps(const PixelRect& o) const { return !empty() && o.x1 > x0 && o.x0 < x1 && o.y1 > y0 && o.y0 < y1; }
    // The part inside both (empty when they do not meet).
    PixelRect within(const PixelRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class FrameDamage {
public:
    // Tiles keep the damage a short list of boxes however many commands changed.
    static constexpr int kTile = 16;

    // beforeBounds/afterBounds hold each command's pixel bounds in painter's
    // order (see SoftwareRenderer::commandBounds). Fills rects() with disjoint
    // boxes covering every changed pixel of a width x height output. False when
    // so much changed that drawing the whole frame is cheaper (rects() is then
    // meaningless).
    bool compare(const DrawList& before, std::span<const PixelRect> beforeBounds, const DrawList& after,
                 std::span<const PixelRect> afterBounds, int width, int height);

    std::span<const PixelRect> rects() const { return rects_; }

    // Share of the output above which the whole frame is redrawn.
    static constexpr double kWholeFrameShare = 0.6;

private:
    void mark(const PixelRect& r);
    void buildRects();

    int width_ = 0, height_ = 0, cols_ = 0, rows_ = 0;
    std::vector<uint8_t> tiles_;
    std::vector<PixelRect> rects_;
};

}  // namespace engine
