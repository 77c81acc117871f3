#pragma once
// The size a window opens at: the size asked for when it fits the screen's usable
// area, else the largest size of the same shape, in whole pixels, that fits.
namespace engine {

struct PixelSize {
  int width = 0, height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// `usable` of 0 or less in either direction (not known) keeps `wanted`.
PixelSize fitWindowSize(PixelSize wanted, PixelSize usable);

}  // namespace engine
