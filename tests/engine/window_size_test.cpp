/*
 * Checks how fitWindowSize reduces a requested window to the usable screen area while keeping its
 * proportions, once over a table of areas and once with a shape that has no smaller exact size.
 */
#include "engine/platform/window_size.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(WindowSize, OpensAsAskedWhenItFitsElseAtTheLargestWholeSizeOfItsShape) {
  struct Case {
    const char* screen;
    PixelSize usable, expected;
  } cases[] = {
      {"large screen", {1920, 1080}, {540, 960}},
      {"exactly the size", {540, 960}, {540, 960}},
      // 1024 high less a 30-pixel panel: 540 x 960 still fits.
      {"1280 x 1024 with a panel", {1280, 994}, {540, 960}},
      {"a 900-pixel-high area", {1440, 900}, {504, 896}},  // 9 x 16 times 56
      {"a narrow area", {500, 2000}, {495, 880}},          // width decides: 9 x 55
      {"one pixel short", {540, 959}, {531, 944}},
      {"usable area unknown", {0, 0}, {540, 960}},
  };
  for (const Case& c : cases) {
    // For 540 x 959 the height decides: 959 / 16 gives 59 whole steps, so 9 x 59 by 16 x 59 is 531
    // x 944. A 0 x 0 area counts as unknown and leaves the request unchanged.
    const PixelSize got = fitWindowSize({540, 960}, c.usable);
    EXPECT_EQ(got, c.expected) << c.screen << ": " << got.width << "x" << got.height;
    // Cross-multiplying keeps the ratio check in whole numbers, so no rounding can hide a pixel.
    EXPECT_EQ(got.width * 16, got.height * 9) << c.screen << ": not 9:16";
  }
}

TEST(WindowSize, AScreenSmallerThanOneStepOfTheShapeStillGetsAWindow) {
  // Only the bounds are checked, because the exact ratio cannot be kept here.
  const PixelSize got = fitWindowSize({541, 961}, {300, 400});  // 541 x 961 has no smaller whole shape
  EXPECT_LE(got.width, 300);
  EXPECT_LE(got.height, 400);
  EXPECT_GE(got.width, 1);
  EXPECT_GE(got.height, 1);
}

}  // namespace
}  // namespace engine
