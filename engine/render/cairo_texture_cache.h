#pragma once

#include <cairo.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/prepared_copy.h"

namespace engine {

class DrawList;


// Premultiplied Cairo copies of textures, keyed by texture handle: the untinted
// one, and up to eight colour-tinted ones (tint alpha is applied at draw time, so
// fades need no new copy) made from it. Once a texture has a copy its pixels are
// not needed again: the copies are all a draw reads, so the source may drop its
// decoded image. A handle's pixels are taken to stay as they are; pixels changed
// in place need forget().
//
// A texture drawn at half an output pixel per texel or less is kept at a half or a
// quarter of its size (each copy texel the average of 2x2 or 4x4 premultiplied
// texels), since bilinear sampling would skip texels anyway: the copies hold what
// is drawn and a quarter or a sixteenth of the memory. A copy coarser than a draw
// needs is made again, finer, from the image.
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
        int shrink = 1;  // image texels per copy texel, each way: 1, 2 or 4
    };
    // The kept copy for tint, at most `shrink` texels per copy texel, made from the
    // untinted one if need be; no pattern when there is none that fine.
    Copy find(const void* texture, Rgba8 tint, int shrink);
    // Makes the untinted copy at `shrink` from image (replacing a coarser one),
    // then returns the one for tint.
    Copy make(const void* texture, const Image& image, Rgba8 tint, int shrink);
    // Keeps an untinted copy made elsewhere (see prepareCopy), taking its words
    // over without copying them; a copy coarser than the one kept is dropped (a
    // draw may have made a finer one while a worker made this).
    void adopt(const void* texture, PreparedCopy&& copy);
    bool holds(const void* texture) const { return entries_.count(texture) != 0; }
    // The part of the image its copies hold (the ink and a clear texel round it),
    // texels [x0, x1) x [y0, y1); false when there is no copy.
    bool heldPart(const void* texture, int& x0, int& y0, int& x1, int& y1) const;
    // Whether the kept copy lets nothing through anywhere (every texel opaque, so
    // it was not cut either); looked at once per copy. False when there is none.
    bool opaque(const void* texture);
    // Whether the kept copy is at most `shrink` texels a copy texel.
    bool holds(const void* texture, int shrink) const {
        const auto it = entries_.find(texture);
        return it != entries_.end() && it->second.base && it->second.shrink <= shrink;
    }
    // Drops the copies of every texture `keep` says no to.
    template <class Keep>
    void keepOnly(Keep keep) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (keep(it->first)) {
                ++it;
            } else {
                release(it->second);
                it = entries_.erase(it);
            }
        }
    }
    void forget(const void* texture);
    void clear();

    // A frame begins: every texture of `list` counts as in use in it.
    void beginFrame(const DrawList& list);
    // Past `budgetBytes` of copies, those of textures not in use for `idleFrames`
    // frames go, the longest idle first (they are made again if drawn later).
    void trim(size_t budgetBytes, uint64_t idleFrames);
    size_t bytes() const { return bytes_; }
    size_t textureCount() const { return entries_.size(); }

private:
    static constexpr size_t kMaxTintsPerTexture = 8;

    struct Tinted {
        uint8_t r, g, b;
        cairo_pattern_t* pattern;
        uint64_t lastUse;
    };
    struct Entry {
        int x0 = 0, y0 = 0;  // the image texel at the copies' top-left corner
        int shrink = 1;
        size_t bytes = 0;    // of the copies
        uint64_t lastFrame = 0;
        int opaque = -1;      // 1 or 0 once looked at
        cairo_pattern_t* base = nullptr;  // untinted
        std::vector<Tinted> tints;
    };

    void release(Entry& entry);
    Copy tinted(Entry& entry, Rgba8 tint);
    uint64_t useCounter_ = 0;
    uint64_t frame_ = 0;
    size_t bytes_ = 0;
    std::unordered_map<const void*, Entry> entries_;
};

}  // namespace engine
