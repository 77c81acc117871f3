#pragma once
// How large a texel of an image comes out when drawn.
#include <algorithm>
#include <cmath>

#include "engine/render/affine2.h"

namespace engine {

// A texel of an imageWidth x imageHeight image drawn over a width x height rect
// under `transform`: the longer of its two sides, in the transform's units.
// 1 for an image without pixels.
inline float drawnTexelSize(const Affine2& transform, float width, float height, int imageWidth, int imageHeight) {
  if (imageWidth <= 0 || imageHeight <= 0) return 1;
  return std::max(std::hypot(transform.a, transform.b) * width / static_cast<float>(imageWidth),
                  std::hypot(transform.c, transform.d) * height / static_cast<float>(imageHeight));
}

}  // namespace engine
