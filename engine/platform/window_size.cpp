#include "engine/platform/window_size.h"

#include <algorithm>
#include <numeric>

namespace engine {

PixelSize fitWindowSize(PixelSize wanted, PixelSize usable) {
  if (wanted.width <= 0 || wanted.height <= 0 || usable.width <= 0 || usable.height <= 0) return wanted;
  if (wanted.width <= usable.width && wanted.height <= usable.height) return wanted;
  // The shape in lowest terms (540 x 960 is 9 x 16); the largest whole multiple
  // of it that fits keeps the shape exactly.
  const int g = std::gcd(wanted.width, wanted.height);
  const int stepW = wanted.width / g, stepH = wanted.height / g;
  const int k = std::min(usable.width / stepW, usable.height / stepH);
  if (k >= 1) return {stepW * k, stepH * k};
  // A screen smaller than one step of the shape: as near to it as whole pixels allow.
  const double scale = std::min(static_cast<double>(usable.width) / wanted.width,
                                static_cast<double>(usable.height) / wanted.height);
  return {std::max(1, static_cast<int>(wanted.width * scale)), std::max(1, static_cast<int>(wanted.height * scale))};
}

}  // namespace engine
