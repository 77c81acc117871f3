#pragma once

#include <memory>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace engine {

// Offscreen renderer on Cairo for headless runs and screen pictures. Draws the
// canvas scaled to fit the output, centred; the bars outside it are opaque
// black and the canvas itself starts as the list's clear colour. Nothing draws
// outside the canvas. Textures are sampled bilinearly; sprites whose texture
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

    // Drop the converted copy of a texture whose pixels changed or that is gone.
    void forget(const void* texture);
    void forgetAll();
    size_t cachedTextureCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
