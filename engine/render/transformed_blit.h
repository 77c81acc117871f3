#pragma once
// Composites a premultiplied ARGB picture over 32-bit pixels under an affine
// transform, sampled bilinearly: what a picture of several layers, drawn once,
// needs to be shown again moved, turned or scaled a little. Done by hand because
// the general transformed path of the 2D library fetches each pixel through a
// slow generic loop; this one walks each row along the picture's rows, skips
// clear texels and the parts of rows the picture leaves clear, and blends in
// 16-bit lanes.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/affine2.h"
#include "engine/render/frame_damage.h"

namespace engine {

// A picture in premultiplied 0xAARRGGBB words (native byte order) whose outermost
// texels are all clear, and for each row the span [first, last] of its texels with
// ink (first > last for a clear row).
struct InkPicture {
    const uint32_t* words = nullptr;
    int width = 0, height = 0;
    int strideWords = 0;
    struct Span {
        int first, last;
    };
    std::span<const Span> rows;
};

// The spans of `words`' rows (see InkPicture::rows).
void findInkRows(const uint32_t* words, int width, int height, int strideWords, std::vector<InkPicture::Span>& out);

// OVER-composites `picture` into dst (premultiplied ARGB or XRGB words; a pixel's
// top byte is blended as alpha either way) within `clip`. `toPicture` maps a point
// of the output (pixel (x, y) covers [x, x+1) x [y, y+1)) to the picture's
// coordinates, where texel (i, j) covers [i, i+1) x [j, j+1). Texel weights are
// taken to 1/128: the same picture at a whole-pixel shift is copied exactly.
void blitTransformed(const InkPicture& picture, const Affine2& toPicture, uint32_t* dst, int dstStrideWords,
                     const PixelRect& clip);

}  // namespace engine
