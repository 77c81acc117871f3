/*
 * Detects sprites that moved as one body between two pictures, by deriving an affine motion from
 * the first sprite of a group and testing it on the others. Transforms are taken to output pixels
 * first, so motion and tolerances are in those. commonMotion needs the whole given group to fit,
 * while findMovedTogether looks for the longest run that does.
 */
#include "engine/render/moving_group.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kCornerTolerance = 0.02f;  // output pixels

std::array<Vec2, 4> corners(const SpriteCmd& s) {
    const float w = s.width / 2, h = s.height / 2;
    return {Vec2{-w, -h}, Vec2{w, -h}, Vec2{w, h}, Vec2{-w, h}};
}

// Testing the corners covers the whole rect, because the gap between two affine maps is largest at
// a corner. The negated comparison makes a NaN coordinate a mismatch.
bool carries(const Affine2& motion, const Affine2& from, const Affine2& to, const SpriteCmd& s) {
    const Affine2 moved = motion * from;
    for (const Vec2 p : corners(s)) {
        const Vec2 a = moved.apply(p), b = to.apply(p);
        if (!(std::fabs(a.x - b.x) <= kCornerTolerance && std::fabs(a.y - b.y) <= kCornerTolerance)) return false;
    }
    return true;
}

bool isStill(const Affine2& m) {
    return std::fabs(m.a - 1) < 1e-6f && std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f &&
           std::fabs(m.d - 1) < 1e-6f && std::fabs(m.tx) < 1e-4f && std::fabs(m.ty) < 1e-4f;
}

}  // namespace

bool samePictureOf(const SpriteCmd& a, const SpriteCmd& b) {
    return a.texture == b.texture && a.width == b.width && a.height == b.height && a.color == b.color &&
           a.fill == b.fill && a.fillAmount == b.fillAmount && a.fillOrigin == b.fillOrigin &&
           a.fillClockwise == b.fillClockwise;
}

std::optional<Affine2> commonMotion(std::span<const SpriteCmd> from, std::span<const SpriteCmd> to,
                                    const Affine2& toPixels) {
    if (from.empty() || from.size() != to.size()) return std::nullopt;
    const Affine2 from0 = toPixels * from[0].transform;
    const std::optional<Affine2> back = from0.inverse();
    if (!back) return std::nullopt;
    // Undoes the first sprite's old placement, then applies its new one. If that is a plain shift
    // by 10 pixels, a sprite that shifted by 10.05 fails the tolerance.
    const Affine2 motion = (toPixels * to[0].transform) * *back;
    for (size_t i = 0; i < from.size(); ++i) {
        if (!samePictureOf(from[i], to[i]) ||
            !carries(motion, toPixels * from[i].transform, toPixels * to[i].transform, from[i])) {
            return std::nullopt;
        }
    }
    return motion;
}

std::optional<CommandRun> findMovedTogether(const DrawList& before, const DrawList& after, const Affine2& toPixels) {
    if (before.size() != after.size()) return std::nullopt;
    const std::span<const DrawCmd> was = before.commands(), now = after.commands();
    // Sprites at i that show the same picture in both lists, placed elsewhere.
    const auto moved = [&](size_t i) {
        if (was[i].kind != DrawKind::Sprite || now[i].kind != DrawKind::Sprite) return false;
        const SpriteCmd& a = before.sprite(was[i]);
        const SpriteCmd& b = after.sprite(now[i]);
        return samePictureOf(a, b) && !(a.transform == b.transform);
    };
    std::optional<CommandRun> best;
    size_t i = 0;
    while (i < now.size()) {
        if (!moved(i)) {
            ++i;
            continue;
        }
        // The motion of the run's first sprite, and how far it carries the next ones.
        const Affine2 from = toPixels * before.sprite(was[i]).transform;
        const std::optional<Affine2> back = from.inverse();
        // Without an inverse there is no motion to test, so the run stays at one sprite and is
        // passed over.
        size_t end = i + 1;
        if (back) {
            const Affine2 motion = (toPixels * after.sprite(now[i]).transform) * *back;
            while (end < now.size() && moved(end) &&
                   carries(motion, toPixels * before.sprite(was[end]).transform,
                           toPixels * after.sprite(now[end]).transform, before.sprite(was[end]))) {
                ++end;
            }
            // On a tie the earlier run stays. Transforms can differ and still give a motion too
            // small to count.
            if (end - i >= kMinMovingGroup && (!best || end - i > best->count) && !isStill(motion)) {
                best = CommandRun{i, end - i};
            }
        }
        // The command that ended the run is looked at again, as it may start a run with another
        // motion.
        i = end;
    }
    return best;
}

}  // namespace engine
