#pragma once

#include <cairo.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/image.h"

namespace engine {

// Premultiplied Cairo copies of textures, keyed by texture handle: the untinted
// one when it is drawn untinted, and up to eight colour-tinted ones (tint alpha
// is applied at draw time, so fades need no new copy), each made straight from
// the image. A copy is rebuilt when the source hands back a different image or
// buffer for the same handle; pixels changed in place need forget().
//
// A copy holds only the part of the texture with ink, plus one clear texel
// where it was cut: textures often hold their art in a small part of a clear
// rect, and sampling the cut copy, edges padded or not, gives the same pixels.
class CairoTextureCache {
public:
    CairoTextureCache() = default;
    CairoTextureCache(const CairoTextureCache&) = delete;
    CairoTextureCache& operator=(const CairoTextureCache&) = delete;
    ~CairoTextureCache();

    // A bilinear pattern of the copy, owned by the cache, and the texel of the
    // image at the copy's top-left corner; the caller sets the pattern's matrix
    // (texel space shifted by that corner) and extend for each draw.
    struct Copy {
        cairo_pattern_t* pattern = nullptr;  // nullptr when the image is empty or malformed
        int x0 = 0, y0 = 0;
    };
    Copy pattern(const void* texture, const Image& image, Rgba8 tint);
    void forget(const void* texture);
    void clear();
    size_t textureCount() const { return entries_.size(); }

private:
    static constexpr size_t kMaxTintsPerTexture = 8;

    struct Tinted {
        uint8_t r, g, b;
        cairo_pattern_t* pattern;
        uint64_t lastUse;
    };
    struct Entry {
        const Image* image = nullptr;
        const uint8_t* data = nullptr;
        int width = 0, height = 0;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the part of the image the copies hold
        cairo_pattern_t* base = nullptr;  // untinted, made when first drawn so
        std::vector<Tinted> tints;
    };

    static void release(Entry& entry);
    static bool usable(const Image& image);
    static cairo_pattern_t* kept(const Entry& entry, Rgba8 tint);
    Entry& entryFor(const void* texture, const Image& image);
    uint64_t useCounter_ = 0;
    std::unordered_map<const void*, Entry> entries_;
};

}  // namespace engine
