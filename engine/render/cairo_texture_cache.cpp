#include "engine/render/cairo_texture_cache.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// channel * factor / 255, rounded: the same as (c * f + 127) / 255, but in 16-bit
// arithmetic without a division, so the per-pixel loops below vectorise.
inline uint8_t scaleByte(uint8_t channel, uint8_t factor) {
    const auto x = static_cast<uint16_t>(channel * factor + 128);
    return static_cast<uint8_t>((x + (x >> 8)) >> 8);
}

cairo_pattern_t* patternFor(cairo_surface_t* surface) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    cairo_surface_destroy(surface);  // the pattern holds its own reference
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
    return pattern;
}

cairo_surface_t* newSurface(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
    cairo_surface_destroy(surface);
    return nullptr;
}

// Premultiplied copy of image, its colour multiplied by tint's rgb (white keeps it).
// The tint is applied to the premultiplied bytes, the same rounding a tinted
// copy made from the untinted one would get.
cairo_pattern_t* makeCopy(const Image& image, Rgba8 tint, int x0, int y0, int x1, int y1) {
    cairo_surface_t* surface = newSurface(x1 - x0, y1 - y0);
    if (!surface) return nullptr;
    cairo_surface_flush(surface);
    unsigned char* rows = cairo_image_surface_get_data(surface);
    const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
    const size_t width = static_cast<size_t>(x1 - x0);
    const bool tinted = !(tint.r == 255 && tint.g == 255 && tint.b == 255);
    std::vector<uint32_t> row(width);
    for (int y = y0; y < y1; ++y) {
        const uint8_t* p = image.pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(image.width) +
                                                  static_cast<size_t>(x0)) * 4;
        for (size_t x = 0; x < width; ++x, p += 4) {
            const uint8_t a = p[3];
            uint8_t r = scaleByte(p[0], a), g = scaleByte(p[1], a), b = scaleByte(p[2], a);
            if (tinted) r = scaleByte(r, tint.r), g = scaleByte(g, tint.g), b = scaleByte(b, tint.b);
            // Cairo's ARGB32 is a native-endian word with alpha in the top byte.
            row[x] = uint32_t{a} << 24 | uint32_t{r} << 16 | uint32_t{g} << 8 | b;
        }
        std::memcpy(rows + static_cast<size_t>(y - y0) * stride, row.data(), width * 4);
    }
    cairo_surface_mark_dirty(surface);
    return patternFor(surface);
}

// The texels with any alpha and one clear texel around them, within the image.
void inkRect(const Image& image, int& x0, int& y0, int& x1, int& y1) {
    x0 = image.width, y0 = image.height, x1 = 0, y1 = 0;
    const size_t width = static_cast<size_t>(image.width);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = image.pixels.data() + static_cast<size_t>(y) * width * 4;
        int first = 0, last = image.width - 1;
        while (first < image.width && row[static_cast<size_t>(first) * 4 + 3] == 0) ++first;
        if (first == image.width) continue;
        while (row[static_cast<size_t>(last) * 4 + 3] == 0) --last;
        x0 = std::min(x0, first), x1 = std::max(x1, last + 1);
        y0 = std::min(y0, y), y1 = y + 1;
    }
    if (x1 <= x0) {  // nothing shows: one clear texel
        x0 = y0 = 0, x1 = y1 = 1;
        return;
    }
    x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
    x1 = std::min(image.width, x1 + 1), y1 = std::min(image.height, y1 + 1);
}

}  // namespace

CairoTextureCache::~CairoTextureCache() { clear(); }

void CairoTextureCache::release(Entry& entry) {
    if (entry.base) cairo_pattern_destroy(entry.base);
    entry.base = nullptr;
    for (Tinted& t : entry.tints) cairo_pattern_destroy(t.pattern);
    entry.tints.clear();
}

bool CairoTextureCache::usable(const Image& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() >= static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
}

CairoTextureCache::Entry& CairoTextureCache::entryFor(const void* texture, const Image& image) {
    Entry& entry = entries_[texture];
    if (entry.image != &image || entry.data != image.pixels.data() || entry.width != image.width ||
        entry.height != image.height) {
        release(entry);
        entry.image = &image;
        entry.data = image.pixels.data();
        entry.width = image.width;
        entry.height = image.height;
        inkRect(image, entry.x0, entry.y0, entry.x1, entry.y1);
    }
    return entry;
}

cairo_pattern_t* CairoTextureCache::kept(const Entry& entry, Rgba8 tint) {
    if (tint.r == 255 && tint.g == 255 && tint.b == 255) return entry.base;
    for (const Tinted& t : entry.tints) {
        if (t.r == tint.r && t.g == tint.g && t.b == tint.b) return t.pattern;
    }
    return nullptr;
}

CairoTextureCache::Copy CairoTextureCache::pattern(const void* texture, const Image& image, Rgba8 tint) {
    if (!usable(image)) return {};
    Entry& entry = entryFor(texture, image);
    ++useCounter_;
    if (cairo_pattern_t* found = kept(entry, tint)) {
        for (Tinted& t : entry.tints) {
            if (t.pattern == found) t.lastUse = useCounter_;
        }
        return {found, entry.x0, entry.y0};
    }
    cairo_pattern_t* made = makeCopy(image, tint, entry.x0, entry.y0, entry.x1, entry.y1);
    if (!made) {
        if (!entry.base && entry.tints.empty()) entries_.erase(texture);
        return {};
    }
    if (tint.r == 255 && tint.g == 255 && tint.b == 255) {
        entry.base = made;
        return {made, entry.x0, entry.y0};
    }
    if (entry.tints.size() >= kMaxTintsPerTexture) {
        // Many tints in turn (a colour animation, say): the least recently used copy
        // goes. Cairo's image backend draws immediately, so earlier draws keep their pixels.
        auto oldest = std::min_element(entry.tints.begin(), entry.tints.end(),
                                       [](const Tinted& x, const Tinted& y) { return x.lastUse < y.lastUse; });
        cairo_pattern_destroy(oldest->pattern);
        entry.tints.erase(oldest);
    }
    entry.tints.push_back({tint.r, tint.g, tint.b, made, useCounter_});
    return {made, entry.x0, entry.y0};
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
