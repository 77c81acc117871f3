#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/frame_damage.h"
#include "engine/render/image.h"
#include "engine/render/prepared_texture.h"

namespace engine {

// Renderer on Cairo for headless runs, screen pictures and windows drawn without
// a GPU. Draws the canvas scaled to fit the output, centred; the bars outside it
// are opaque black and the canvas itself starts as the list's clear colour.
// Nothing draws outside the canvas. Textures are sampled bilinearly; sprites whose texture
// has no pixels, and commands with a collapsed or non-finite transform, are
// skipped. Converted textures are cached by handle until forget().
class SoftwareRenderer {
public:
    SoftwareRenderer();
    ~SoftwareRenderer();
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    // Straight-alpha RGBA; empty image for a non-positive or unallocatable size.
    Image render(const DrawList& list, TextureSource& textures, int outWidth, int outHeight);
    // Same, reusing out's buffer (its size is set to outWidth x outHeight).
    void renderInto(const DrawList& list, TextureSource& textures, int outWidth, int outHeight, Image& out);

    // Same picture, drawn straight into caller-owned 32-bit pixels whose words are
    // 0x00RRGGBB in native byte order (what SDL calls XRGB8888 and X11 windows
    // hold), e.g. a window's own framebuffer; strideBytes is one row's size.
    // False, with nothing drawn, for a bad size or stride or when out of memory.
    bool renderIntoXrgb(const DrawList& list, TextureSource& textures, int width, int height, void* pixels,
                        int strideBytes);

    // Same, but only the pixels inside rects are drawn; the others keep what they
    // hold. Each pixel drawn gets the colour renderIntoXrgb would give it, but for
    // a level of rounding where pixman resamples a texture from another start.
    bool redrawIntoXrgb(const DrawList& list, TextureSource& textures, int width, int height, void* pixels,
                        int strideBytes, std::span<const PixelRect> rects);

    // Each command's bounds in a width x height output, in painter's order: every
    // pixel the command can change lies inside (empty for one that draws nothing).
    // With `textures`, a sprite whose texture has a copy kept is bounded by the part
    // of the texture the copy holds, its ink.
    void commandBounds(const DrawList& list, int width, int height, std::vector<PixelRect>& out,
                       TextureSource* textures = nullptr);

    // What a worker makes of decoded pixels for this renderer drawing at that size
    // (the copy a draw of the texture's texels at the size asked would make).
    static TexturePreparation preparationFor(int outWidth, int outHeight);
    // The coarsest copy (1, 2 or 4 image texels a copy texel) that draws texels
    // of `texelSize` canvas units on that output as a first draw's copy would.
    static int copyShrinkAt(int outWidth, int outHeight, float texelSize);
    // Keeps a copy made ahead of the first draw (on a worker, say); one coarser
    // than the copy kept already is dropped.
    void adopt(const void* texture, PreparedCopy&& copy);
    bool holds(const void* texture) const;
    // Whether its copy is at most `shrink` texels a copy texel.
    bool holds(const void* texture, int shrink) const;
    // Drops the copies of every texture `keep` says no to.
    void keepOnly(const std::function<bool(const void*)>& keep);
    // Drop the converted copy of a texture whose pixels changed or that is gone.
    void forget(const void* texture);
    void forgetAll();

    // Off by default. On, a run of at least three sprites that moves as one from
    // frame to frame (every layer of a swaying figure, say) is drawn once into a
    // picture, and while its sprites change only by that one motion later frames
    // composite the picture moved, bilinearly, instead of every sprite: a second
    // resampling, so its pixels may differ from the sprites' own by a few levels
    // (a pixel's worth of softening at the most). Any other change to the run
    // draws it anew.
    void cacheMovingGroups(bool on);
    // Whether the last frame drew a run from the group's picture.
    bool drewGroupPicture() const;
    size_t cachedTextureCount() const;

private:
    bool drawXrgb(const DrawList& list, TextureSource& textures, int width, int height, void* pixels,
                  int strideBytes);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
