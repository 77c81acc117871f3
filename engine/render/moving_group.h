#pragma once
// Finding sprites that move as one: a figure of many layers that sways or breathes
// changes every layer's transform each frame by the same motion, and nothing else.
// A software drawer can then draw the layers once into a picture and show that
// picture moved, instead of compositing every layer again each frame.

#include <cstddef>
#include <optional>
#include <span>

#include "engine/render/draw_list.h"

namespace engine {

// Commands [first, first + count) of a list.
struct CommandRun {
    size_t first = 0, count = 0;
    friend bool operator==(const CommandRun&, const CommandRun&) = default;
};

// Fewer sprites than this are cheaper to draw than to keep a picture of.
inline constexpr size_t kMinMovingGroup = 3;

// Every field but the transform is equal: the same picture, placed elsewhere.
bool samePictureOf(const SpriteCmd& a, const SpriteCmd& b);

// The output-pixel transform E that draws each sprite of `to` where E would move
// its partner in `from` (same picture, as samePictureOf): E * toPixels * from[i]
// puts every corner within a fiftieth of a pixel of toPixels * to[i]. nullopt when
// the runs differ in length or picture, or no one motion carries them all.
std::optional<Affine2> commonMotion(std::span<const SpriteCmd> from, std::span<const SpriteCmd> to,
                                    const Affine2& toPixels);

// The longest run of at least kMinMovingGroup sprites, the same pictures at the
// same places in both lists, that all moved by one motion (not none) between
// `before` and `after` (a sprite that moved on its own ends a run and may start
// the next); nullopt when the lists differ in length or no run moved so.
std::optional<CommandRun> findMovedTogether(const DrawList& before, const DrawList& after, const Affine2& toPixels);

}  // namespace engine
