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

cairo_surface_t* surfaceOf(cairo_pattern_t* pattern) {
    cairo_surface_t* surface = nullptr;
    cairo_pattern_get_surface(pattern, &surface);
    return surface;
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
    cairo_surface_flush(surface);
    unsigned char* rows = cairo_image_surface_get_data(surface);
    const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
    const size_t width = static_cast<size_t>(image.width);
    std::vector<uint32_t> row(width);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* p = image.pixels.data() + static_cast<size_t>(y) * width * 4;
        for (size_t x = 0; x < width; ++x, p += 4) {
            const uint8_t a = p[3];
            // Cairo's ARGB32 is a native-endian word with alpha in the top byte.
            row[x] = uint32_t{a} << 24 | uint32_t{scaleByte(p[0], a)} << 16 | uint32_t{scaleByte(p[1], a)} << 8 |
                     scaleByte(p[2], a);
        }
        std::memcpy(rows + static_cast<size_t>(y) * stride, row.data(), width * 4);
    }
    cairo_surface_mark_dirty(surface);
    return patternFor(surface);
}

// Multiplies the premultiplied base by tint's rgb. It runs byte by byte against
// a row of per-byte factors (alpha's is 255, which keeps it), which the compiler
// turns into wide vector multiplies.
void recolour(cairo_surface_t* dst, cairo_surface_t* base, int width, int height, Rgba8 tint) {
    cairo_surface_flush(base);
    cairo_surface_flush(dst);
    const unsigned char* from = cairo_image_surface_get_data(base);
    unsigned char* to = cairo_image_surface_get_data(dst);
    const size_t fromStride = static_cast<size_t>(cairo_image_surface_get_stride(base));
    const size_t toStride = static_cast<size_t>(cairo_image_surface_get_stride(dst));
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // Byte order of a native-endian ARGB32 word.
    const uint32_t word = 0xFFu << 24 | uint32_t{tint.r} << 16 | uint32_t{tint.g} << 8 | tint.b;
    uint8_t pixelFactors[4];
    std::memcpy(pixelFactors, &word, 4);
    std::vector<uint8_t> factors(rowBytes);
    for (size_t i = 0; i < rowBytes; ++i) factors[i] = pixelFactors[i % 4];
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = from + static_cast<size_t>(y) * fromStride;
        uint8_t* out = to + static_cast<size_t>(y) * toStride;
        for (size_t i = 0; i < rowBytes; ++i) out[i] = scaleByte(in[i], factors[i]);
    }
    cairo_surface_mark_dirty(dst);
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
