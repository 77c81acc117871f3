// The splash on the first and a later launch, and its timed hand-over to the main menu.
#include <filesystem>

#include "flow_fixture.h"

#include "engine/ui/ui_image.h"
#include "services/ads/consent_platform.h"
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
  // accepting starts consent: a first launch in a regulated region gets the form
  EXPECT_TRUE(logged("GatherConsent"));
  seconds(1.5);
  EXPECT_TRUE(ads().consent().formShowing());
  ASSERT_TRUE(ads().consent().answerForm(true));
  seconds(8);
  EXPECT_EQ(scene(), "MainMenu");
  EXPECT_EQ(ads().consent().consentStatus(), services::ConsentStatus::Obtained);
  EXPECT_TRUE(logged("UMP Response | Status : Obtained"));
  EXPECT_TRUE(networksStarted());  // the ad manager was kept across the load

  relaunch();
  open("Splash");
  EXPECT_FALSE(active("Canvas/PolicyPanel"));
  EXPECT_TRUE(active("Canvas/LoadingView/LoadingPanel"));
  EXPECT_TRUE(logged("GatherConsent"));  // at once, and the stored answer holds
  seconds(1.5);
  EXPECT_FALSE(ads().consent().formShowing());
  EXPECT_EQ(pref(std::string(keys::Show_AppOpen)), 1);
}

// The policy ships with the game and opens from its content folder.
TEST_F(SplashTest, PolicyLinkOpensTheShippedPolicyAndLeavesThePanelUp) {
  open("Splash");
  click("PolicyLink");
  ASSERT_EQ(device_->openedUrls().size(), 1u);
  const std::string url = device_->openedUrls()[0];
  ASSERT_EQ(url.rfind("file:///", 0), 0u) << url;
  const std::filesystem::path file = url.substr(std::string("file://").size());
  EXPECT_EQ(file.filename(), "policy.html");
  EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
  EXPECT_TRUE(active("Canvas/PolicyPanel"));
  EXPECT_FALSE(logged("GatherConsent"));
  seconds(10);
  EXPECT_EQ(scene(), "Splash");
}

// The menu is built within a few frames, but the splash hands over only once the
// bar (7 s) is full, on the first frame it is.
TEST_F(SplashTest, TheLoadedSceneWaitsForTheFullBar) {
  rt_->prefs().setInt(std::string(keys::PrivacyPolicy), 1);
  ads().consent().setRegulated(false);  // no consent form pausing the bar
  open("Splash");
  seconds(6.9);
  EXPECT_EQ(scene(), "Splash");
  EXPECT_GT(on<engine::UiImage>("Canvas/LoadingView/LoadingPanel/BarFill").fillAmount(), 0.97f);
  seconds(0.2);
  EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(SplashTest, MemoryIsReportedOncePerInstall) {
  device_->setMemoryMB(3500);
  rt_->prefs().setInt(std::string(keys::PrivacyPolicy), 1);
  ads().consent().setRegulated(false);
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

// A banner wished for during the splash (a late load, another caller) is hidden
// again by the next of the start-up's hides at 2, 3, 4, 5 and 6 s; after 6 s the
// wish stands.
TEST_F(SplashTest, StartUpSetsTheDeviceAndKeepsTheBannerHiddenForSixSeconds) {
  rt_->prefs().setInt(std::string(keys::PrivacyPolicy), 1);
  ads().consent().setRegulated(false);
  open("Splash");
  EXPECT_EQ(device_->sleepTimeout(), engine::kSleepNever);
  EXPECT_FALSE(device_->multiTouchEnabled());
  game::AdsManager* manager = adsManager();
  ASSERT_NE(manager, nullptr);
  for (double at : {1.5, 2.5, 3.5, 4.5, 5.5}) {
    SCOPED_TRACE(at);
    seconds(at - static_cast<double>(rt_->clock().time()));
    manager->ShowBanner();
    EXPECT_TRUE(manager->BannerStatus);
    seconds(0.6);
    EXPECT_FALSE(manager->BannerStatus);
  }
  seconds(0.5);
  manager->ShowBanner();
  seconds(0.3);  // still the splash: the menu asks for its own banner at 7 s
  EXPECT_EQ(scene(), "Splash");
  EXPECT_TRUE(manager->BannerStatus);
}

TEST_F(SplashTest, TheAdManagerAndTheConnectionCheckComeOnceAcrossLaunchesOfTheSplash) {
  rt_->prefs().setInt(std::string(keys::PrivacyPolicy), 1);
  ads().consent().setRegulated(false);
  open("Splash");
  game::AdsManager* first = adsManager();
  ASSERT_NE(first, nullptr);
  open("Splash");  // a second copy of both destroys itself
  rt_->advanceFixed();
  EXPECT_EQ(adsManager(), first);
  EXPECT_TRUE(logged("AdsManager: another ad manager is live"));
  EXPECT_TRUE(logged("CheckingConnections: a connection check is already running"));
}

}  // namespace
