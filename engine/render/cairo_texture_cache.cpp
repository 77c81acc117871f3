/*
 * Holds textures as premultiplied Cairo patterns, cut to their inked part and optionally shrunk,
 * with tinted variants made on demand. Image rows pass through the builder, and the cache adopts
 * the finished words as an entry's base pattern. Lookups then return the base or a tinted copy,
 * along with the corner and shrink needed to place it. All entries share a byte total and a frame
 * number; trimming relies on both, so beginFrame has to mark the textures in use before idle ones
 * are dropped.
 */
#include "engine/render/cairo_texture_cache.h"

#include "engine/render/draw_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace engine {
namespace {

// channel * factor / 255, rounded: the same as (c * f + 127) / 255, but in 16-bit
// arithmetic without a division, so the per-pixel loops below vectorise.
inline uint8_t scaleByte(uint8_t channel, uint8_t factor) {
    // For 200 and 128, x is 25728, and (25728 + 100) >> 8 gives 100, as 100.39 rounds. The largest
    // x, 255 * 255 + 128 = 65153, still fits 16 bits.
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
    // Cairo reports failure through an error surface, not a null pointer, so the status decides
    // and the error surface is destroyed too.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
    cairo_surface_destroy(surface);
    return nullptr;
}

bool usableImage(const Image& image) {
    // The sides are tested before the casts, as a negative one would turn into a huge size_t;
    // multiplying in size_t avoids int overflow.
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() >= static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
}

// Cairo's ARGB32 is a native-endian word with alpha in the top byte.
inline uint32_t word(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// The copy's words tinted: the tint multiplies the premultiplied bytes, as a copy
// made from the image with the tint would get them.
cairo_pattern_t* tintedCopy(cairo_pattern_t* base, Rgba8 tint) {
    // The pattern lends this surface without adding a reference, so it is not destroyed here.
    cairo_surface_t* from = nullptr;
    if (cairo_pattern_get_surface(base, &from) != CAIRO_STATUS_SUCCESS) return nullptr;
    const int width = cairo_image_surface_get_width(from), height = cairo_image_surface_get_height(from);
    cairo_surface_t* surface = newSurface(width, height);
    if (!surface) return nullptr;
    // Cairo needs a flush before its pixels are touched directly and mark_dirty after they are
    // written.
    cairo_surface_flush(from);
    cairo_surface_flush(surface);
    const unsigned char* in = cairo_image_surface_get_data(from);
    unsigned char* out = cairo_image_surface_get_data(surface);
    const size_t inStride = static_cast<size_t>(cairo_image_surface_get_stride(from));
    const size_t outStride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
    for (int y = 0; y < height; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(in + static_cast<size_t>(y) * inStride);
        auto* dst = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y) * outStride);
        for (int x = 0; x < width; ++x) {
            const uint32_t w = src[x];
            // Alpha stays as it is. Tinting can only lower a colour byte, so none exceeds alpha
            // and the word remains valid premultiplied colour.
            dst[x] = word(w >> 24, scaleByte(static_cast<uint8_t>(w >> 16), tint.r),
                          scaleByte(static_cast<uint8_t>(w >> 8), tint.g), scaleByte(static_cast<uint8_t>(w), tint.b));
        }
    }
    cairo_surface_mark_dirty(surface);
    return patternFor(surface);
}

}  // namespace

int copyShrinkFor(double texelPixels) {
    constexpr double kSlack = 1.02;  // a texture drawn at exactly half size is common
    // The stronger shrink is tested first, since a value that passes it passes the next test too.
    // At 0.25 the result is 4; at 0.5, 2 is over the slack but 1 is not, so it is 2; at 0.6 it is
    // 1.
    if (texelPixels * 4 <= kSlack) return 4;
    if (texelPixels * 2 <= kSlack) return 2;
    return 1;
}

PreparedCopyBuilder::PreparedCopyBuilder(int width, int height, int shrink)
    : width_(std::max(0, width)), height_(std::max(0, height)), shrink_(shrink), inkX0_(width_), inkY0_(height_) {
    if (shrink_ != 1 && shrink_ != 2 && shrink_ != 4) width_ = height_ = 0;
    // Rounded up so that a partial block at the edge is kept: width 5 with shrink 2 gives 3
    // blocks.
    gridWidth_ = (width_ + shrink_ - 1) / shrink_;
    // Four running sums per block, in the order red, green, blue, alpha.
    band_.assign(static_cast<size_t>(gridWidth_) * 4, 0);
    // At least one word is requested, so a null from malloc means failure and not an empty
    // request. It has to be malloc: finish resizes the block with realloc and the surface later
    // releases it with free.
    const size_t words = std::max<size_t>(1, static_cast<size_t>(gridWidth_) * static_cast<size_t>((height_ + shrink_ - 1) / shrink_));
    grid_.reset(static_cast<uint32_t*>(std::malloc(words * sizeof(uint32_t))));
    if (!grid_) throw std::bad_alloc();
}

// Takes rows from top to bottom, each of the full width; rows beyond the height are ignored.
void PreparedCopyBuilder::add(const uint8_t* rgbaRow) {
    if (row_ >= height_) return;
    int first = 0, last = width_ - 1;
    while (first < width_ && rgbaRow[static_cast<size_t>(first) * 4 + 3] == 0) ++first;
    // Something shows in this row, so the scan from the right stops by itself. The far ends are
    // exclusive: alpha in columns 3 to 7 gives 3 and 8. Rows arrive in order, so the latest inked
    // row is also the lowest.
    if (first < width_) {
        while (rgbaRow[static_cast<size_t>(last) * 4 + 3] == 0) --last;
        inkX0_ = std::min(inkX0_, first), inkX1_ = std::max(inkX1_, last + 1);
        inkY0_ = std::min(inkY0_, row_), inkY1_ = row_ + 1;
    }
    if (shrink_ == 1) {
        const uint8_t* p = rgbaRow;
        for (int x = 0; x < width_; ++x, p += 4) {
            const uint8_t a = p[3];
            grid_[gridUsed_++] = word(a, scaleByte(p[0], a), scaleByte(p[1], a), scaleByte(p[2], a));
        }
    } else {
        const uint8_t* p = rgbaRow;
        for (int x = 0; x < width_; ++x, p += 4) {
            uint32_t* sum = &band_[static_cast<size_t>(x / shrink_) * 4];
            const uint8_t a = p[3];
            // Colours are premultiplied before they are summed, so the hidden colour of a clear
            // texel adds nothing to the block.
            sum[0] += scaleByte(p[0], a), sum[1] += scaleByte(p[1], a), sum[2] += scaleByte(p[2], a);
            sum[3] += a;
        }
    }
    ++row_;
    // The last row flushes a band that is not full: height 5 with shrink 2 flushes after rows 2, 4
    // and 5.
    if (shrink_ != 1 && (row_ % shrink_ == 0 || row_ == height_)) flushBand();
}

// Texels past the image's edge count as clear: every block is divided by its full area.
void PreparedCopyBuilder::flushBand() {
    const uint32_t area = static_cast<uint32_t>(shrink_ * shrink_);
    // Rounds to nearest. A 2x2 block with two opaque texels and two past the edge sums to 510 in
    // alpha, and (510 + 2) / 4 is 128.
    const auto mean = [&](uint32_t v) { return (v + area / 2) / area; };
    for (size_t x = 0; x < static_cast<size_t>(gridWidth_); ++x) {
        const uint32_t* sum = &band_[x * 4];
        grid_[gridUsed_++] = word(mean(sum[3]), mean(sum[0]), mean(sum[1]), mean(sum[2]));
    }
    std::fill(band_.begin(), band_.end(), 0u);
}

// Runs once per builder, because the words move into the result. If rows are still missing, the
// copy comes back empty.
PreparedCopy PreparedCopyBuilder::finish() {
    PreparedCopy copy;
    if (width_ <= 0 || height_ <= 0 || row_ < height_) return copy;
    // The texels with any alpha and one clear texel around them, within the image.
    int x0 = inkX0_, y0 = inkY0_, x1 = inkX1_, y1 = inkY1_;
    if (x1 <= x0) {  // nothing shows: one clear texel
        x0 = y0 = 0, x1 = y1 = 1;
    } else {
        x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
        x1 = std::min(width_, x1 + 1), y1 = std::min(height_, y1 + 1);
    }
    // Blocks start at multiples of shrink, as in a copy of the whole image, so a cut
    // copy samples the same as an uncut one.
    x0 -= x0 % shrink_, y0 -= y0 % shrink_;
    // With shrink 4 in a wide image, ink in columns 7 to 11 widens to 6 up to 13 exclusive; the
    // start drops to 4 and the width is (13 - 4 + 3) / 4 = 3 blocks, covering columns 4 to 15.
    copy.x0 = x0, copy.y0 = y0, copy.shrink = shrink_;
    copy.width = (x1 - x0 + shrink_ - 1) / shrink_;
    copy.height = (y1 - y0 + shrink_ - 1) / shrink_;
    // The cut, moved to the front in place (each row lands at or before where it was).
    const size_t gx0 = static_cast<size_t>(x0 / shrink_), gy0 = static_cast<size_t>(y0 / shrink_);
    const size_t cutWidth = static_cast<size_t>(copy.width);
    // Rows go in ascending order so that none is overwritten before it has moved, and memmove is
    // used because a row can overlap its own old place.
    for (size_t y = 0; y < static_cast<size_t>(copy.height); ++y)
        std::memmove(grid_.get() + y * cutWidth, grid_.get() + (gy0 + y) * static_cast<size_t>(gridWidth_) + gx0,
                     cutWidth * sizeof(uint32_t));
    // Shrinking gives the tail back where it is (glibc: a large block's own mapping is made shorter).
    if (void* cut = std::realloc(grid_.get(), cutWidth * static_cast<size_t>(copy.height) * sizeof(uint32_t))) {
        (void)grid_.release();
        // After a successful realloc the old pointer is dead, so it was released rather than freed
        // again. If realloc fails, the longer block is still valid and is kept.
        grid_.reset(static_cast<uint32_t*>(cut));
    }
    copy.words = std::move(grid_);
    return copy;
}

PreparedCopy prepareCopy(const Image& image, int shrink) {
    if (!usableImage(image)) return {};
    PreparedCopyBuilder builder(image.width, image.height, shrink);
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y) builder.add(image.pixels.data() + static_cast<size_t>(y) * rowBytes);
    return builder.finish();
}

CairoTextureCache::~CairoTextureCache() { clear(); }

static size_t patternBytes(cairo_pattern_t* pattern) {
    cairo_surface_t* surface = nullptr;
    if (cairo_pattern_get_surface(pattern, &surface) != CAIRO_STATUS_SUCCESS) return 0;
    return static_cast<size_t>(cairo_image_surface_get_stride(surface)) *
           static_cast<size_t>(cairo_image_surface_get_height(surface));
}

void CairoTextureCache::release(Entry& entry) {
    if (entry.base) cairo_pattern_destroy(entry.base);
    entry.base = nullptr;
    for (Tinted& t : entry.tints) cairo_pattern_destroy(t.pattern);
    entry.tints.clear();
    bytes_ -= entry.bytes;
    entry.bytes = 0;
}

void CairoTextureCache::beginFrame(const DrawList& list) {
    ++frame_;
    for (const DrawCmd cmd : list.commands()) {
        if (cmd.kind != DrawKind::Sprite) continue;
        // The lookup uses find so that a texture without a copy does not gain an empty entry.
        if (auto it = entries_.find(list.sprite(cmd).texture); it != entries_.end()) it->second.lastFrame = frame_;
    }
}

void CairoTextureCache::trim(size_t budgetBytes, uint64_t idleFrames) {
    if (bytes_ <= budgetBytes) return;
    // Candidates are gathered first because forget erases from the map being walked. With
    // idleFrames 60 at frame 100, an entry last drawn at 39 qualifies and one at 40 does not.
    std::vector<std::pair<uint64_t, const void*>> idle;
    for (const auto& [texture, entry] : entries_)
        if (entry.lastFrame + idleFrames < frame_) idle.emplace_back(entry.lastFrame, texture);
    // Pairs sort by frame first, so the longest unused go first. The total can stay above the
    // budget when the rest were drawn recently.
    std::sort(idle.begin(), idle.end());
    for (const auto& [lastFrame, texture] : idle) {
        if (bytes_ <= budgetBytes) break;
        forget(texture);
    }
}

// No reference is added for the caller: the pattern belongs to the entry, and a later call that
// evicts a tint, trims, forgets or adopts this texture can destroy it.
CairoTextureCache::Copy CairoTextureCache::tinted(Entry& entry, Rgba8 tint) {
    const Copy at{nullptr, entry.x0, entry.y0, entry.shrink};
    if (tint.r == 255 && tint.g == 255 && tint.b == 255) return {entry.base, at.x0, at.y0, at.shrink};
    ++useCounter_;
    for (Tinted& t : entry.tints) {
        if (t.r == tint.r && t.g == tint.g && t.b == tint.b) {
            t.lastUse = useCounter_;
            return {t.pattern, at.x0, at.y0, at.shrink};
        }
    }
    cairo_pattern_t* made = tintedCopy(entry.base, tint);
    if (!made) return {};
    const size_t madeBytes = patternBytes(made);
    entry.bytes += madeBytes, bytes_ += madeBytes;
    // The new copy is not in the list yet, so removing one here keeps the list within
    // kMaxTintsPerTexture.
    if (entry.tints.size() >= kMaxTintsPerTexture) {
        // Many tints in turn (a colour animation, say): the least recently used copy
        // goes. Cairo's image backend draws immediately, so earlier draws keep their pixels.
        auto oldest = std::min_element(entry.tints.begin(), entry.tints.end(),
                                       [](const Tinted& x, const Tinted& y) { return x.lastUse < y.lastUse; });
        // A surface's size never changes, so this is the same amount that was added when the copy
        // was made.
        const size_t oldBytes = patternBytes(oldest->pattern);
        entry.bytes -= oldBytes, bytes_ -= oldBytes;
        cairo_pattern_destroy(oldest->pattern);
        entry.tints.erase(oldest);
    }
    entry.tints.push_back({tint.r, tint.g, tint.b, made, useCounter_});
    return {made, at.x0, at.y0, at.shrink};
}

bool CairoTextureCache::heldPart(const void* texture, int& x0, int& y0, int& x1, int& y1) const {
    const auto it = entries_.find(texture);
    if (it == entries_.end() || !it->second.base) return false;
    cairo_surface_t* surface = nullptr;
    if (cairo_pattern_get_surface(it->second.base, &surface) != CAIRO_STATUS_SUCCESS) return false;
    const Entry& e = it->second;
    x0 = e.x0, y0 = e.y0;
    // Converts blocks back to image texels, with exclusive ends: x0 4, 3 blocks and shrink 4 give
    // 16. That can lie past the image's edge, as the last block may be partial.
    x1 = e.x0 + cairo_image_surface_get_width(surface) * e.shrink;
    y1 = e.y0 + cairo_image_surface_get_height(surface) * e.shrink;
    return true;
}

bool CairoTextureCache::opaque(const void* texture) {
    const auto it = entries_.find(texture);
    if (it == entries_.end() || !it->second.base) return false;
    Entry& e = it->second;
    // Negative means not yet examined. The scan runs once per adopted copy, and the 0 stored first
    // remains the answer if it cannot run.
    if (e.opaque < 0) {
        cairo_surface_t* surface = nullptr;
        e.opaque = 0;
        // Checking the top-left corner is enough: a cut short of the right or bottom edge keeps a
        // clear texel there, which fails the alpha test. Shrunk copies with partial edge blocks
        // fail it as well.
        if (cairo_pattern_get_surface(e.base, &surface) == CAIRO_STATUS_SUCCESS && e.x0 == 0 && e.y0 == 0) {
            const unsigned char* rows = cairo_image_surface_get_data(surface);
            const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            bool all = rows != nullptr;
            for (int y = 0; all && y < h; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(rows + static_cast<ptrdiff_t>(y) * stride);
                for (int x = 0; x < w; ++x) all = all && (row[x] >> 24) == 0xFF;
            }
            e.opaque = all ? 1 : 0;
        }
    }
    return e.opaque == 1;
}

CairoTextureCache::Copy CairoTextureCache::find(const void* texture, Rgba8 tint, int shrink) {
    auto it = entries_.find(texture);
    // A held copy may be finer than requested but not coarser: shrink 2 serves a request for 4,
    // while a request for 1 is a miss.
    if (it == entries_.end() || !it->second.base || it->second.shrink > shrink) return {};
    return tinted(it->second, tint);
}

CairoTextureCache::Copy CairoTextureCache::make(const void* texture, const Image& image, Rgba8 tint, int shrink) {
    adopt(texture, prepareCopy(image, shrink));
    // Looked up afresh because adopt may have stored nothing, or kept a finer copy that was
    // already there.
    auto it = entries_.find(texture);
    return it == entries_.end() ? Copy{} : tinted(it->second, tint);
}

void CairoTextureCache::adopt(const void* texture, PreparedCopy&& copy) {
    if (copy.width <= 0 || copy.height <= 0) return;
    if (!copy.words) return;
    // A finer copy already held serves coarser requests too, so it is not replaced; an equal or
    // coarser one is.
    if (const auto kept = entries_.find(texture); kept != entries_.end() && kept->second.base && kept->second.shrink < copy.shrink)
        return;
    // The surface draws from the words where they are, and frees them with itself.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(copy.words.get()),
                                                                   CAIRO_FORMAT_ARGB32, copy.width, copy.height,
                                                                   copy.width * 4);
    // Cairo identifies user data by the key's address, so the key must be static. Until the
    // callback is attached the words still belong to copy, and destroying the surface on failure
    // does not free them.
    static cairo_user_data_key_t ownedWords;
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &ownedWords, copy.words.get(), [](void* w) { std::free(w); }) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return;
    }
    (void)copy.words.release();  // the surface's now
    Entry& entry = entries_[texture];
    // The old tints go along with the old base, since they were made from its pixels. This also
    // zeroes the entry's byte count before the new one is set.
    release(entry);
    entry.x0 = copy.x0, entry.y0 = copy.y0, entry.shrink = copy.shrink;
    // The previous answer described the old pixels, so the next query scans again.
    entry.opaque = -1;
    entry.base = patternFor(surface);
    entry.lastFrame = frame_;  // made for this frame's draw, or prepared for a scene about to show
    entry.bytes = patternBytes(entry.base);
    bytes_ += entry.bytes;
}

void CairoTextureCache::forget(const void* texture) {
    auto it = entries_.find(texture);
    if (it == entries_.end()) return;
    // Released before erasing, so that the patterns are destroyed and their bytes leave the total
    // while the entry still exists.
    release(it->second);
    entries_.erase(it);
}

void CairoTextureCache::clear() {
    for (auto& [texture, entry] : entries_) release(entry);
    entries_.clear();
}

}  // namespace engine
