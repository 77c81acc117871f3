// The app's pictures of its own screen leave the platform's views over it out (an
// advert banner drawn by the advert facility) and keep the full screen size; a
// picture of the whole screen shows them.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/platform_view.h"
#include "engine/platform/screen_capture.h"
#include "engine/script/frame_picture.h"
#include "support/test_runtime.h"
#include "ui_test_scene.h"

using namespace engine;
using testing_support::TestRuntime;

namespace {

struct Rgb {
  int r, g, b;
};
Rgb rgbAt(const Image& rgb, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(rgb.width) + static_cast<std::size_t>(x)) * 3;
  return {rgb.pixels[i], rgb.pixels[i + 1], rgb.pixels[i + 2]};
}

TEST(AppPictures, LeaveThePlatformsViewsOutAtFullSize) {
  TestRuntime rt{"app-pictures"};
  rt.device->setScreenSize(108, 192);
  rt.load("S", [](Scene& s, Runtime&) {
    SceneObject& game = ui_test::makeCanvas(s.root(), "Game");
    ui_test::part<UiImage>(ui_test::makeImage(game, "Backdrop", {0, 0, 0}, {1080, 1920})).setColor({1, 0, 0, 1});
    SceneObject& ads = ui_test::makeCanvas(s.root(), "AdCanvas", 100);
    ads.add<PlatformView>();
    SceneObject& banner = ui_test::makeImage(ads, "Banner", {0, -885, 0}, {1080, 150});
    ui_test::part<UiImage>(banner).setColor({0, 0, 1, 1});
  });
  rt->advanceFixed();

  Image app;
  ASSERT_TRUE(HeadlessScreenCapture().captureRgb(*rt, app));
  EXPECT_EQ(app.width, 108);
  EXPECT_EQ(app.height, 192);
  const Image screen = toRgb(renderFrame(*rt, 108, 192, FrameContent::Screen));
  ASSERT_EQ(screen.width, 108);

  const struct {
    const char* where;
    int y;
    bool bannerOnScreen;
  } rows[] = {{"middle", 96, false}, {"banner", 188, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.where);
    const Rgb inApp = rgbAt(app, 54, row.y), onScreen = rgbAt(screen, 54, row.y);
    EXPECT_GT(inApp.r, 200) << "the game under the banner";
    EXPECT_LT(inApp.b, 50);
    EXPECT_EQ(onScreen.b > 200, row.bannerOnScreen);
  }
}

}  // namespace
