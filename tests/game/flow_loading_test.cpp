// The loading scenes: the bar's steps and label, the target of each loading scene,
// the tap that comes too early, the hand-over by itself, and a paused game.
#include "flow_fixture.h"

#include <cmath>

#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/flow/loading_handeler_cb.h"
#include "game/state/game_manager.h"

namespace {

using flow_test::FlowTest;
using game::LoadingHandeler_CB;

class LoadingTest : public FlowTest {
 protected:
  LoadingTest() : FlowTest("flow-loading") {}
  float fill() { return on<engine::UiImage>("Canvas/Bar/Fill").fillAmount(); }
  std::string percent() { return on<engine::Text>("Canvas/Percent").text(); }
};

TEST_F(LoadingTest, TheBarClimbsAtMostOnePercentAStepAndTheLabelFollowsIt) {
  game::GameManager::instance().ScenetoLoad = "MainMenu";
  open("Loading2");
  EXPECT_EQ(on<LoadingHandeler_CB>("Canvas/LoadingScreen").sceneName, "MainMenu");
  float last = fill();
  int steps = 0;
  while (fill() < 1 && steps < 10000) {
    rt_->advanceFixed();
    const float now = fill();
    EXPECT_LE(now - last, 0.01f + 1e-6f);
    const std::string label = percent();
    EXPECT_EQ(label, std::to_string(static_cast<int>(std::floor(now * 100))) + "%");
    last = now;
    ++steps;
  }
  EXPECT_EQ(percent(), "100%");
  // 0.022 s steps of at most 0.01: never less than 2.2 s
  EXPECT_GE(rt_->clock().realtimeSinceStartup(), 2.2f);
}

TEST_F(LoadingTest, ATapBeforeTapToContinueDoesNothingAndTheSceneContinuesByItself) {
  game::GameManager::instance().ScenetoLoad = "MainMenu";
  open("Loading2");
  while (fill() < 1) rt_->advanceFixed();
  seconds(1);
  click("Canvas/LoadingScreen");  // not interactable yet
  seconds(1.5);
  EXPECT_EQ(scene(), "Loading2");
  EXPECT_FALSE(active("Canvas/TapToContinue"));
  seconds(0.6);
  EXPECT_TRUE(active("Canvas/TapToContinue"));
  EXPECT_FALSE(active("Canvas/LoadingCaption"));
  EXPECT_TRUE(on<engine::Button>("Canvas/LoadingScreen").interactable);
  seconds(9.8);
  EXPECT_EQ(scene(), "Loading2");
  seconds(0.3);
  EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(LoadingTest, LoadingAlwaysGoesToTheModeSelectionEvenWhilePaused) {
  game::GameManager::instance().ScenetoLoad = "MainMenu";
  open("Loading");
  EXPECT_EQ(on<LoadingHandeler_CB>("Canvas/LoadingScreen").sceneName, "MainSelection");
  rt_->clock().setTimeScale(0);  // real-time waits: a paused game still loads
  seconds(7);
  click("Canvas/LoadingScreen");
  rt_->advanceFixed();
  EXPECT_EQ(scene(), "MainSelection");
  rt_->clock().setTimeScale(1);
}

TEST_F(LoadingTest, TheBannerIsAskedForAtTheStartAndAtTheHandOver) {
  game::GameManager::instance().ScenetoLoad = "MainMenu";
  openWithAds("Loading2");
  game::AdsManager& manager = *adsManager();
  EXPECT_TRUE(manager.BannerStatus);
  manager.HideBanner();
  seconds(7);
  EXPECT_FALSE(manager.BannerStatus);  // nothing asks for it while the bar fills
  click("Canvas/LoadingScreen");
  EXPECT_TRUE(manager.BannerStatus);
}

}  // namespace
