#include "engine/render/frame_damage.h"

#include <algorithm>

namespace engine {
namespace {

// How far ahead the pairing looks for a command that is still there after
// some were added or removed in front of it.
constexpr size_t kLookahead = 8;

bool identical(const DrawList& a, DrawCmd ca, const DrawList& b, DrawCmd cb) {
    if (ca.kind != cb.kind) return false;
    if (ca.kind == DrawKind::Sprite) return a.sprite(ca) == b.sprite(cb);
    const TextCmd& ta = a.text(ca);
    const TextCmd& tb = b.text(cb);
    TextCmd moved = ta;  // where the string sits in each list's buffer does not matter
    moved.textOffset = tb.textOffset;
    return moved == tb && a.textOf(ta) == b.textOf(tb);
}

}  // namespace

void FrameDamage::mark(const PixelRect& r) {
    const int x0 = std::max(r.x0, 0), y0 = std::max(r.y0, 0);
    const int x1 = std::min(r.x1, width_), y1 = std::min(r.y1, height_);
    if (x1 <= x0 || y1 <= y0) return;
    for (int ty = y0 / kTile; ty <= (y1 - 1) / kTile; ++ty) {
        uint8_t* row = &tiles_[static_cast<size_t>(ty) * static_cast<size_t>(cols_)];
        std::fill(row + x0 / kTile, row + (x1 - 1) / kTile + 1, uint8_t{1});
    }
}

bool FrameDamage::compare(const DrawList& before, std::span<const PixelRect> beforeBounds, const DrawList& after,
                          std::span<const PixelRect> afterBounds, int width, int height) {
    rects_.clear();
    const std::span<const DrawCmd> was = before.commands(), now = after.commands();
    if (width <= 0 || height <= 0 || before.clear != after.clear || beforeBounds.size() != was.size() ||
        afterBounds.size() != now.size()) {
        return false;
    }
    width_ = width, height_ = height;
    cols_ = (width + kTile - 1) / kTile, rows_ = (height + kTile - 1) / kTile;
    tiles_.assign(static_cast<size_t>(cols_) * static_cast<size_t>(rows_), 0);

    size_t i = 0, j = 0;
    while (i < was.size() && j < now.size()) {
        if (identical(before, was[i], after, now[j])) {
            ++i, ++j;
            continue;
        }
        // Commands added in front of the old one, or old ones removed in front of the new one?
        size_t skip = 0;
        bool added = false;
        for (size_t k = 1; k <= kLookahead && !skip; ++k) {
            if (j + k < now.size() && identical(before, was[i], after, now[j + k])) skip = k, added = true;
            else if (i + k < was.size() && identical(before, was[i + k], after, now[j])) skip = k;
        }
        if (skip && added) {
            for (size_t k = 0; k < skip; ++k) mark(afterBounds[j + k]);
            j += skip;
        } else if (skip) {
            for (size_t k = 0; k < skip; ++k) mark(beforeBounds[i + k]);
            i += skip;
        } else {
            mark(beforeBounds[i++]);
            mark(afterBounds[j++]);
        }
    }
    for (; i < was.size(); ++i) mark(beforeBounds[i]);
    for (; j < now.size(); ++j) mark(afterBounds[j]);

    const auto damagedTiles = static_cast<size_t>(std::count(tiles_.begin(), tiles_.end(), uint8_t{1}));
    if (static_cast<double>(damagedTiles) > kWholeFrameShare * static_cast<double>(tiles_.size())) return false;
    buildRects();
    return true;
}

// Runs of damaged tiles in each tile row become boxes; a run spanning the same
// columns as one in the row above extends that box downwards.
void FrameDamage::buildRects() {
    std::vector<std::pair<int, size_t>> open, next;  // (first column, index in rects_) of boxes ending at this row
    for (int ty = 0; ty < rows_; ++ty) {
        next.clear();
        const uint8_t* row = &tiles_[static_cast<size_t>(ty) * static_cast<size_t>(cols_)];
        const int y0 = ty * kTile, y1 = std::min(height_, y0 + kTile);
        size_t o = 0;
        for (int c = 0; c < cols_;) {
            if (!row[c]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < cols_ && row[end]) ++end;
            const int x0 = c * kTile, x1 = std::min(width_, end * kTile);
            while (o < open.size() && open[o].first < c) ++o;
            if (o < open.size() && open[o].first == c && rects_[open[o].second].x1 == x1) {
                rects_[open[o].second].y1 = y1;
                next.emplace_back(c, open[o].second);
            } else {
                rects_.push_back({x0, y0, x1, y1});
                next.emplace_back(c, rects_.size() - 1);
            }
            c = end;
        }
        open.swap(next);
    }
}

}  // namespace engine
