#include "engine/render/cairo_texture_cache.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace engine {
namespace {

uint32_t premultiply(uint32_t channel, uint32_t alpha) { return (channel * alpha + 127) / 255; }

cairo_pattern_t* patternFor(cairo_surface_t* surface) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_surface_destroy(surface);  // the pattern holds its own reference
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    return pattern;
}

cairo_surface_t* surfaceOf(cairo_pattern_t* pattern) {
    cairo_surface_t* surface = nullptr;
    cairo_pattern_get_surface(pattern, &surface);
    return surface;
}

// Visits every pixel word of two same-sized ARGB32 surfaces, writing dst from src.
template <class PerPixel>
void mapPixels(cairo_surface_t* dst, int width, int height, PerPixel perPixel) {
    cairo_surface_flush(dst);
    unsigned char* rows = cairo_image_surface_get_data(dst);
    const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(dst));
    for (int y = 0; y < height; ++y) {
        unsigned char* row = rows + static_cast<size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            const size_t at = static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4;
            const uint32_t word = perPixel(x, y, at);
            std::memcpy(row + static_cast<size_t>(x) * 4, &word, 4);
        }
    }
    cairo_surface_mark_dirty(dst);
}

cairo_surface_t* newSurface(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
    cairo_surface_destroy(surface);
    return nullptr;
}

cairo_pattern_t* makeBase(const Image& image) {
    cairo_surface_t* surface = newSurface(image.width, image.height);
    if (!surface) return nullptr;
    const uint8_t* src = image.pixels.data();
    const size_t width = static_cast<size_t>(image.width);
    mapPixels(surface, image.width, image.height, [&](int x, int y, size_t) {
        const uint8_t* p = src + (static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4;
        const uint32_t a = p[3];
        // Cairo's ARGB32 is a native-endian word with alpha in the top byte.
        return a << 24 | premultiply(p[0], a) << 16 | premultiply(p[1], a) << 8 | premultiply(p[2], a);
    });
    return patternFor(surface);
}

// Multiplies the premultiplied base by tint's rgb through lookup tables, so a
// recolour costs a few loads per pixel.
void recolour(cairo_surface_t* dst, cairo_surface_t* base, int width, int height, Rgba8 tint) {
    std::array<uint8_t, 256> lr{}, lg{}, lb{};
    for (uint32_t i = 0; i < 256; ++i) {
        lr[i] = static_cast<uint8_t>((i * tint.r + 127) / 255);
        lg[i] = static_cast<uint8_t>((i * tint.g + 127) / 255);
        lb[i] = static_cast<uint8_t>((i * tint.b + 127) / 255);
    }
    cairo_surface_flush(base);
    const unsigned char* from = cairo_image_surface_get_data(base);
    mapPixels(dst, width, height, [&](int, int, size_t at) {
        uint32_t w;
        std::memcpy(&w, from + at, 4);
        return (w & 0xFF000000u) | uint32_t{lr[(w >> 16) & 0xFF]} << 16 | uint32_t{lg[(w >> 8) & 0xFF]} << 8 |
               uint32_t{lb[w & 0xFF]};
    });
}

}  // namespace

CairoTextureCache::~CairoTextureCache() { clear(); }

void CairoTextureCache::release(Entry& entry) {
    if (entry.base) cairo_pattern_destroy(entry.base);
    entry.base = nullptr;
    for (Tinted& t : entry.tints) cairo_pattern_destroy(t.pattern);
    entry.tints.clear();
}

cairo_pattern_t* CairoTextureCache::pattern(const void* texture, const Image& image, Rgba8 tint) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        return nullptr;
    }
    Entry& entry = entries_[texture];
    if (!entry.base || entry.image != &image || entry.data != image.pixels.data() || entry.width != image.width ||
        entry.height != image.height) {
        release(entry);
        entry.base = makeBase(image);
        if (!entry.base) {
            entries_.erase(texture);
            return nullptr;
        }
        entry.image = &image;
        entry.data = image.pixels.data();
        entry.width = image.width;
        entry.height = image.height;
    }
    if (tint.r == 255 && tint.g == 255 && tint.b == 255) return entry.base;

    ++useCounter_;
    for (Tinted& t : entry.tints) {
        if (t.r == tint.r && t.g == tint.g && t.b == tint.b) {
            t.lastUse = useCounter_;
            return t.pattern;
        }
    }
    cairo_surface_t* base = surfaceOf(entry.base);
    if (entry.tints.size() >= kMaxTintsPerTexture) {
        // Many tints in turn (a colour animation, say): recolour the least
        // recently used copy in place instead of allocating another. Cairo's
        // image backend draws immediately, so earlier draws are not affected.
        Tinted& oldest = *std::min_element(entry.tints.begin(), entry.tints.end(),
                                           [](const Tinted& x, const Tinted& y) { return x.lastUse < y.lastUse; });
        recolour(surfaceOf(oldest.pattern), base, image.width, image.height, tint);
        oldest.r = tint.r, oldest.g = tint.g, oldest.b = tint.b, oldest.lastUse = useCounter_;
        return oldest.pattern;
    }
    cairo_surface_t* surface = newSurface(image.width, image.height);
    if (!surface) return nullptr;
    recolour(surface, base, image.width, image.height, tint);
    cairo_pattern_t* made = patternFor(surface);
    entry.tints.push_back({tint.r, tint.g, tint.b, made, useCounter_});
    return made;
}

void CairoTextureCache::forget(const void* texture) {
    auto it = entries_.find(texture);
    if (it == entries_.end()) return;
    release(it->second);
    entries_.erase(it);
}

void CairoTextureCache::clear() {
    for (auto& [texture, entry] : entries_) release(entry);
    entries_.clear();
}

}  // namespace engine
