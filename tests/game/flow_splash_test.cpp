// The splash on the first and a later launch, and its timed hand-over to the main menu.
#include "flow_fixture.h"

#include "engine/ui/ui_image.h"
#include "game/state/keys.h"

namespace {

using flow_test::FlowTest;
namespace keys = game::keys;

class SplashTest : public FlowTest {
 protected:
  SplashTest() : FlowTest("flow-splash") {}
};

TEST_F(SplashTest, FirstLaunchHoldsThePolicyLaterLaunchesGoStraightOn) {
  open("Splash");
  // First launch: the panel waits; the link leaves it up and starts nothing.
  EXPECT_TRUE(active("Canvas/PolicyPanel"));
  EXPECT_FALSE(active("Canvas/LoadingView"));
  EXPECT_EQ(pref(std::string(keys::Show_AppOpen)), 0);
  click("AcceptBtn");  // found by unique name
  EXPECT_EQ(pref(std::string(keys::PrivacyPolicy)), 1);
  EXPECT_FALSE(active("Canvas/PolicyPanel"));
  EXPECT_TRUE(active("Canvas/LoadingView/LoadingPanel"));
  EXPECT_TRUE(logged("consent: gathering started"));
  seconds(8);
  EXPECT_EQ(scene(), "MainMenu");

  relaunch();
  open("Splash");
  EXPECT_FALSE(active("Canvas/PolicyPanel"));
  EXPECT_TRUE(active("Canvas/LoadingView/LoadingPanel"));
  EXPECT_TRUE(logged("consent: gathering started"));
  EXPECT_EQ(pref(std::string(keys::Show_AppOpen)), 1);
}

TEST_F(SplashTest, PolicyLinkOpensThePageAndLeavesThePanelUp) {
  open("Splash");
  click("PolicyLink");
  ASSERT_EQ(device_->openedUrls().size(), 1u);
  EXPECT_EQ(device_->openedUrls()[0], "https://example.com/dressupstar/privacy");
  EXPECT_TRUE(active("Canvas/PolicyPanel"));
  EXPECT_FALSE(logged("consent: gathering started"));
  seconds(10);
  EXPECT_EQ(scene(), "Splash");
}

// The menu is built within a few frames, but the splash hands over only once the
// bar (7 s) is full, on the first frame it is.
TEST_F(SplashTest, TheLoadedSceneWaitsForTheFullBar) {
  rt_->prefs().setInt(std::string(keys::PrivacyPolicy), 1);
  open("Splash");
  seconds(6.9);
  EXPECT_EQ(scene(), "Splash");
  EXPECT_GT(on<engine::UiImage>("Canvas/LoadingView/LoadingPanel/BarFill").fillAmount, 0.97f);
  seconds(0.2);
  EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(SplashTest, MemoryIsReportedOncePerInstall) {
  device_->setMemoryMB(3500);
  rt_->prefs().setInt(std::string(keys::PrivacyPolicy), 1);
  open("Splash");
  seconds(1.2);
  const nlohmann::json bucket = {{" 3 - 4", ""}};
  EXPECT_EQ(events("AppMetrica", "Ram", &bucket), 1);
  EXPECT_EQ(pref(std::string(keys::IsRamChecked)), 1);
  relaunch();
  open("Splash");
  seconds(1.2);
  EXPECT_EQ(events("AppMetrica", "Ram"), 0);
}

TEST_F(SplashTest, StartUpSetsTheDeviceAndHidesTheBannerFiveTimes) {
  open("Splash");
  EXPECT_EQ(device_->sleepTimeout(), engine::kSleepNever);
  EXPECT_FALSE(device_->multiTouchEnabled());
  seconds(6.5);
  int hidden = 0;
  for (const auto& l : engine::log().history()) hidden += l.text == "advert: banner hidden";
  // three from the logo intro (0, 1 and 2 s), five from the start-up (2 to 6 s)
  EXPECT_EQ(hidden, 8);
}

}  // namespace
