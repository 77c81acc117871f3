#pragma once
// An RGBA image at 1/shrink of its size each way (rounded up), each texel the
// alpha-weighted average of shrink x shrink texels (those past the edge count as
// clear), so colours at the edges of shapes do not darken. shrink 1 returns a copy.
#include "engine/render/image.h"

namespace engine {

Image shrunkImage(const Image& image, int shrink);

}  // namespace engine
