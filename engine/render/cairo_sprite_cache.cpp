/*
 * Keeps finished sprite pixels in a map and decides by frame number which of them stay. beginFrame
 * advances the counter and evicts; then each draw asks find, and after a miss worthAdding says
 * whether the placement is steady enough to store. Fresh pixels can go through trimmed before add
 * takes them over. The byte total must change with each insertion and removal in the map, because
 * add compares it with the limit.
 */
#include "engine/render/cairo_sprite_cache.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

namespace engine {
namespace {

// About two seconds of frames at 60 Hz: long enough to outlast a partial redraw
// that did not need the sprite, short enough that what left the screen goes.
constexpr uint64_t kKeepFrames = 120;
// Beyond this the cache starts over rather than hold more than the frame needs.
constexpr size_t kMaxBytes = size_t{48} << 20;

size_t mix(size_t seed, size_t value) { return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2)); }

// Uses the stride, so row padding counts too. It reads the surface, so it must run before the
// surface is destroyed.
size_t bytesOf(cairo_surface_t* surface) {
    return static_cast<size_t>(cairo_image_surface_get_stride(surface)) *
           static_cast<size_t>(cairo_image_surface_get_height(surface));
}

}  // namespace

size_t CairoSpriteCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>{}(k.texture);
    h = mix(h, std::hash<const void*>{}(k.data));
    h = mix(h, static_cast<size_t>(k.texW) << 32 | static_cast<uint32_t>(k.texH));
    h = mix(h, uint32_t{k.r} << 16 | uint32_t{k.g} << 8 | k.b);
    for (const float f : {k.a, k.bb, k.c, k.d, k.fx, k.fy, k.width, k.height}) h = mix(h, std::bit_cast<uint32_t>(f));
    return h;
}

size_t CairoSpriteCache::TintKeyHash::operator()(const TintKey& k) const {
    return mix(std::hash<const void*>{}(k.texture), k.rgb);
}

// Leaves out transform and size, so the changing placements of a moving sprite share one miss
// record. A tint of 255, 128, 0 packs to 0xFF8000.
CairoSpriteCache::TintKey CairoSpriteCache::tintOf(const Key& key) {
    return {key.texture, uint32_t{key.r} << 16 | uint32_t{key.g} << 8 | key.b};
}

cairo_surface_t* CairoSpriteCache::trimmed(cairo_surface_t* surface, int& offsetX, int& offsetY) {
    // Cairo must finish pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const auto row = [&](int y) { return reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride); };
    // Premultiplied: a pixel with no alpha is all zero.
    int x0 = w, x1 = 0, y0 = h, y1 = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* p = row(y);
        int first = 0;
        while (first < w && p[first] == 0) ++first;
        if (first == w) continue;
        int last = w - 1;
        while (p[last] == 0) --last;
        // The right and bottom bounds are exclusive: ink in columns 3 to 7 gives x0 = 3 and x1 =
        // 8.
        x0 = std::min(x0, first), x1 = std::max(x1, last + 1);
        y0 = std::min(y0, y), y1 = y + 1;
    }
    if (x1 <= x0) x0 = y0 = 0, x1 = y1 = 1;  // nothing shows: keep one clear pixel
    const int64_t kept = int64_t{x1 - x0} * (y1 - y0);
    // Cuts only when at least a tenth of the area goes: of 100x100 pixels, 9001 kept returns the
    // original, 9000 makes a copy. The 64-bit products cannot overflow.
    if (kept * 10 > int64_t{w} * h * 9) return surface;
    cairo_surface_t* cut = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
    // On failure the original and its offsets stay untouched, so the caller still has something to
    // draw.
    if (cairo_surface_status(cut) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(cut);
        return surface;
    }
    cairo_surface_flush(cut);
    unsigned char* to = cairo_image_surface_get_data(cut);
    const int toStride = cairo_image_surface_get_stride(cut);
    for (int y = y0; y < y1; ++y) {
        // Copied row by row because the two surfaces can have different strides.
        std::memcpy(to + static_cast<ptrdiff_t>(y - y0) * toStride, row(y) + x0, static_cast<size_t>(x1 - x0) * 4);
    }
    cairo_surface_mark_dirty(cut);
    // The input is gone from here on, so callers must continue with the returned pointer only.
    cairo_surface_destroy(surface);
    offsetX += x0, offsetY += y0;
    return cut;
}

CairoSpriteCache::~CairoSpriteCache() { clear(); }

void CairoSpriteCache::evict(uint64_t olderThan, bool onlyUnused) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& e = it->second;
        // Strictly older: an entry last used in frame olderThan itself stays.
        if (e.lastUse < olderThan && (!onlyUnused || !e.reused)) {
            bytes_ -= bytesOf(e.surface);
            cairo_surface_destroy(e.surface);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void CairoSpriteCache::beginFrame() {
    // Counting first makes the ages below relative to the new frame. In frame 10 the first
    // eviction removes entries last used in frame 8 or earlier and never reused, so frame 9 was
    // their chance to be drawn again.
    ++frame_;
    // A placement made and not drawn again in the next frame was a moving one.
    if (frame_ > 2) evict(frame_ - 1, true);
    // The guard keeps the unsigned subtraction from wrapping in the early frames.
    if (frame_ > kKeepFrames) {
        evict(frame_ - kKeepFrames, false);
        std::erase_if(lastMiss_, [&](const auto& miss) { return miss.second + kKeepFrames < frame_; });
    }
}

cairo_surface_t* CairoSpriteCache::find(const Key& key, int& offsetX, int& offsetY) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    Entry& e = it->second;
    // Only a draw in a later frame counts as reuse; repeated draws within the frame that added the
    // entry prove nothing about holding still.
    if (e.lastUse != frame_) e.reused = true;
    e.lastUse = frame_;
    offsetX = e.offsetX, offsetY = e.offsetY;
    return e.surface;
}

bool CairoSpriteCache::worthAdding(const Key& key) {
    // Asking also records the miss. With one miss per frame in frames 5, 6, 7 and 9, the answers
    // are true, false, false, true.
    auto [it, first] = lastMiss_.try_emplace(tintOf(key), frame_);
    if (first) return true;
    uint64_t& last = it->second;
    const bool missedLastFrame = last + 1 == frame_;
    if (last != frame_) last = frame_;
    // Several misses in one frame are still one frame: what counts is the one before.
    return !missedLastFrame;
}

void CairoSpriteCache::add(const Key& key, cairo_surface_t* surface, int offsetX, int offsetY) {
    auto [it, added] = entries_.try_emplace(key);
    if (!added) {
        // An existing entry under this key is replaced, and its size has to be subtracted while
        // its surface still exists.
        bytes_ -= bytesOf(it->second.surface);
        cairo_surface_destroy(it->second.surface);
    }
    it->second = {surface, offsetX, offsetY, frame_, false};
    bytes_ += bytesOf(surface);
    // Entries used in this frame survive, including the one just added, so the total can stay
    // above the limit.
    if (bytes_ > kMaxBytes) evict(frame_, false);
}

void CairoSpriteCache::forget(const void* texture) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->first.texture == texture) {
            bytes_ -= bytesOf(it->second.surface);
            cairo_surface_destroy(it->second.surface);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // The miss history goes as well, so a later texture with the same handle starts afresh.
    std::erase_if(lastMiss_, [&](const auto& miss) { return miss.first.texture == texture; });
}

void CairoSpriteCache::clear() {
    for (auto& [key, e] : entries_) cairo_surface_destroy(e.surface);
    entries_.clear();
    lastMiss_.clear();
    bytes_ = 0;
}

std::vector<const void*> CairoSpriteCache::textures() const {
    std::vector<const void*> out;
    for (const auto& [key, e] : entries_) {
        if (std::find(out.begin(), out.end(), key.texture) == out.end()) out.push_back(key.texture);
    }
    return out;
}

}  // namespace engine
