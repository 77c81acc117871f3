/*
 * Colours are summed weighted by alpha and divided by the alpha sum, while alpha is divided by the
 * area of a full block, even where the image's edge cuts the block short.
 */
#include "engine/render/image_shrink.h"

#include <algorithm>
#include <cstdint>

namespace engine {

Image shrunkImage(const Image& image, int shrink) {
  // An image with too few pixel bytes comes back unchanged, since at() does no bounds checks.
  if (shrink <= 1 || image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
    return image;
  Image out((image.width + shrink - 1) / shrink, (image.height + shrink - 1) / shrink);
  const uint32_t area = static_cast<uint32_t>(shrink * shrink);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      uint32_t r = 0, g = 0, b = 0, a = 0;
      for (int by = y * shrink; by < std::min(image.height, (y + 1) * shrink); ++by) {
        for (int bx = x * shrink; bx < std::min(image.width, (x + 1) * shrink); ++bx) {
          const Rgba8 c = image.at(bx, by);
          r += uint32_t{c.r} * c.a, g += uint32_t{c.g} * c.a, b += uint32_t{c.b} * c.a, a += c.a;
        }
      }
      if (a == 0) continue;  // clear (the image starts zeroed)
      const auto colour = [a](uint32_t weighted) { return static_cast<uint8_t>((weighted + a / 2) / a); };
      // With shrink 2, one opaque red texel and three clear ones give red (65025 + 127) / 255 =
      // 255 and alpha (255 + 2) / 4 = 64.
      out.set(x, y, {colour(r), colour(g), colour(b), static_cast<uint8_t>((a + area / 2) / area)});
    }
  }
  return out;
}

}  // namespace engine
