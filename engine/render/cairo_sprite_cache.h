#pragma once

#include <cairo.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/image.h"

namespace engine {

// Sprites resampled once to the pixels they cover. Drawing a texture through a
// scaling transform makes pixman resample it bilinearly on every draw; a sprite
// that is drawn again with the same texture, tint and transform (up to a shift
// by whole pixels) is instead copied from its resampled pixels, the cheapest
// composite there is. It also holds a tinted texture at its drawn size rather
// than at its own, which for a texture drawn shrunk is the smaller copy.
//
// Only placements that hold still are worth it: a texture and tint that missed
// the cache in the frame before (something drawn with it is animating) are
// drawn directly instead. Entries not drawn for a while are dropped.
class CairoSpriteCache {
public:
    // Everything that decides the resampled pixels, relative to the whole pixel
    // under the transform's origin.
    struct Key {
        const void* texture = nullptr;
        const uint8_t* data = nullptr;  // the image's buffer: new pixels, new key
        int texW = 0, texH = 0;
        uint8_t r = 255, g = 255, b = 255;
        float a = 1, bb = 0, c = 0, d = 1;  // the transform's linear part
        float fx = 0, fy = 0;               // fractional part of its translation
        float width = 0, height = 0;        // the sprite's rect
        friend bool operator==(const Key&, const Key&) = default;
    };

    CairoSpriteCache() = default;
    CairoSpriteCache(const CairoSpriteCache&) = delete;
    CairoSpriteCache& operator=(const CairoSpriteCache&) = delete;
    ~CairoSpriteCache();

    // Once per frame drawn: ages the entries.
    void beginFrame();
    // The resampled pixels and where their top-left pixel goes relative to the
    // transform's whole-pixel origin; nullptr on a miss.
    cairo_surface_t* find(const Key& key, int& offsetX, int& offsetY);
    // After a miss: whether to make an entry now (false while the texture and
    // tint are animating).
    bool worthAdding(const Key& key);
    // The part of an ARGB32 surface with any ink, as a surface of its own (or the
    // same one when cutting saves little); (offsetX, offsetY) moves with its corner.
    // Textures often hold their art in a small part of a transparent rect.
    static cairo_surface_t* trimmed(cairo_surface_t* surface, int& offsetX, int& offsetY);
    // Takes ownership of surface.
    void add(const Key& key, cairo_surface_t* surface, int offsetX, int offsetY);
    void forget(const void* texture);
    void clear();
    // The texture handles with at least one entry, each once.
    std::vector<const void*> textures() const;
    size_t entryCount() const { return entries_.size(); }

private:
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        cairo_surface_t* surface = nullptr;
        int offsetX = 0, offsetY = 0;
        uint64_t lastUse = 0;
        bool reused = false;
    };
    // Per texture and tint: the last frame one of its placements missed.
    struct TintKey {
        const void* texture;
        uint32_t rgb;
        friend bool operator==(const TintKey&, const TintKey&) = default;
    };
    struct TintKeyHash {
        size_t operator()(const TintKey& k) const;
    };

    static TintKey tintOf(const Key& key);
    void evict(uint64_t olderThan, bool onlyUnused);

    uint64_t frame_ = 0;
    size_t bytes_ = 0;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_map<TintKey, uint64_t, TintKeyHash> lastMiss_;
};

}  // namespace engine
