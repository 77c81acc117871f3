#pragma once
// What the software renderer keeps of a texture, made without Cairo so that any
// thread can make it: Cairo's premultiplied ARGB32 words, row by row, of the
// image's inked part at 1/shrink of its size (each word the average of
// shrink x shrink texels); x0 and y0 are the image texel at its top-left corner.
#include <cstdint>
#include <vector>

#include "engine/render/image.h"

namespace engine {

struct PreparedCopy {
    int x0 = 0, y0 = 0, shrink = 1;
    int width = 0, height = 0;  // 0 for an empty or malformed image
    std::vector<uint32_t> words;
};

PreparedCopy prepareCopy(const Image& image, int shrink);

// How many texels each way a copy may average into one, for a texture drawn at
// `texelPixels` output pixels a texel: 1, 2 or 4, keeping a copy texel about one
// pixel wide, so that nothing a bilinear draw would show is lost.
int copyShrinkFor(double texelPixels);

}  // namespace engine
