#pragma once
// What the software renderer keeps of a texture, made without Cairo so that any
// thread can make it: Cairo's premultiplied ARGB32 words, row by row, of the
// image's inked part at 1/shrink of its size (each word the average of
// shrink x shrink texels); x0 and y0 are the image texel at its top-left corner.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/image.h"

namespace engine {

// The words come from malloc: a copy made whole and then cut gives the rest back
// in place (realloc), with no second buffer for the cut.
struct FreeWords {
    void operator()(uint32_t* words) const { std::free(words); }
};
using CopyWords = std::unique_ptr<uint32_t[], FreeWords>;

struct PreparedCopy {
    int x0 = 0, y0 = 0, shrink = 1;
    int width = 0, height = 0;  // 0 for an empty or malformed image
    CopyWords words;            // width * height of them
};

PreparedCopy prepareCopy(const Image& image, int shrink);

// The same copy made from an image's rows as they are decoded, top row first, so
// that the whole decoded image need never be held: add() takes each 8-bit RGBA
// row of `width` texels, finish() gives what prepareCopy would.
class PreparedCopyBuilder {
public:
    PreparedCopyBuilder(int width, int height, int shrink);
    void add(const uint8_t* rgbaRow);
    PreparedCopy finish();

private:
    void flushBand();

    int width_, height_, shrink_;
    int gridWidth_ = 0;  // copy texels a row before the cut
    int row_ = 0;        // rows added
    int inkX0_, inkY0_, inkX1_ = 0, inkY1_ = 0;  // texels with alpha, as in the image
    std::vector<uint32_t> band_;   // premultiplied r, g, b, alpha sums of the band's blocks
    CopyWords grid_;               // the whole image's copy texels, cut at finish()
    size_t gridUsed_ = 0;
};

// How many texels each way a copy may average into one, for a texture drawn at
// `texelPixels` output pixels a texel: 1, 2 or 4, keeping a copy texel about one
// pixel wide, so that nothing a bilinear draw would show is lost.
int copyShrinkFor(double texelPixels);

}  // namespace engine
