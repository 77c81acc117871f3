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
class CairoTextureCache {
public:
    CairoTextureCache() = default;
    CairoTextureCache(const CairoTextureCache&) = delete;
    CairoTextureCache& operator=(const CairoTextureCache&) = delete;
    ~CairoTextureCache();

    // Bilinear pattern in texel space, owned by the cache; the caller sets its
    // matrix and extend for each draw. nullptr when the image is empty or malformed.
    cairo_pattern_t* pattern(const void* texture, const Image& image, Rgba8 tint);
    // The same pixels for a single use without keeping a copy: the kept one if
    // there is one, else a new pattern that `owned` says the caller destroys.
    cairo_pattern_t* transientPattern(const void* texture, const Image& image, Rgba8 tint, bool& owned);
    void forget(const void* texture);
    void clear();
    size_t textureCount() const { return entries_.size(); }
    bool holds(const void* texture) const { return entries_.contains(texture); }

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
