// The level's advert breaks (30 s window, third counted action, countdown, no
// network) and each exit's scene, analytics event and advert placement.
#include "flow_fixture.h"

#include "engine/ui/text.h"
#include "game/level/dress_up.h"
#include "game/state/game_manager.h"

namespace {

using flow_test::FlowTest;
using game::DressUp;

class LevelAdsTest : public FlowTest {
 protected:
  LevelAdsTest() : FlowTest("flow-level") {}
  // Looks the controller up afresh at each call, so a test that has left and reopened the scene
  // never works on the old level. A missing level throws, which fails the test with a message
  // instead of dereferencing null.
  DressUp& level() {
    DressUp* l = DressUp::current();
    if (!l) throw std::runtime_error("no level");
    return *l;
  }
  // Through the splash, so the shipped ad manager is live with its networks started.
  void startLevel(const std::string& name = "International Celebrity") {
    openWithAds(name);
    seconds(3);  // the description opens and closes
  }
  // Tells the countdown's state from the active flag of its backing object alone; the text is read
  // separately by countdownText().
  bool countdownShown() {
    engine::SceneObject* backing = level().loadIngTextBg.get();
    if (!backing) throw std::runtime_error("the level has no loadIngTextBg");
    return backing->activeSelf();
  }
  std::string countdownText() {
    engine::Text* text = level().loadingAdText.get();
    if (!text) throw std::runtime_error("the level has no loadingAdText");
    return text->text();
  }
  // The interstitial on screen and the placement it was asked for, or "none".
  std::string interstitialShown() {
    // Searching only at position 0 makes this a "starts with" test. The manager's PlacementName is
    // reported only while an interstitial is really up, so a name left from an earlier request
    // reads as "none".
    const std::string ad = advertOnScreen();
    return ad.rfind("Interstitial ", 0) == 0 ? ads().PlacementName : "none";
  }
};

// Five tab selections and five dress changes both exceed the three that would trigger an advert,
// so zero counts prove the window ignores them and does not merely delay them.
TEST_F(LevelAdsTest, NothingCountsInTheFirstThirtySeconds) {
  startLevel();
  for (int i = 0; i < 5; ++i) level().MainSelectionButton(i % 3);
  for (int i = 1; i <= 5; ++i) level().DressChange(i);
  EXPECT_EQ(level().StaticAdCounter, 0);
  EXPECT_EQ(level().StaticAdConterSubGrids, 0);
  EXPECT_FALSE(level().FortySecondBool);
}

TEST_F(LevelAdsTest, TheThirdTabSelectionAfterThirtySecondsCountsDownToTheAdvert) {
  startLevel();
  // With the 3 s spent in startLevel() this makes 30.5 s, just past the window.
  seconds(27.5);
  ASSERT_TRUE(level().FortySecondBool);
  level().MainSelectionButton(1);
  level().MainSelectionButton(2);
  level().DressChange(1);
  level().DressChange(2);  // two of each: no advert yet
  // One step gives the level the chance to react to the counts; without it the next check could
  // pass simply because nothing had run.
  rt_->advanceFixed();
  EXPECT_FALSE(countdownShown());
  level().MainSelectionButton(3);
  rt_->advanceFixed();
  EXPECT_TRUE(countdownShown());
  EXPECT_EQ(countdownText(), "Loading Ad in 3");
  EXPECT_EQ(level().StaticAdCounter, 0);
  EXPECT_EQ(level().StaticAdConterSubGrids, 2);  // the other count is left alone
  EXPECT_FALSE(level().FortySecondBool);
  seconds(1);
  EXPECT_EQ(countdownText(), "Loading Ad in 2");
  // The countdown reads 3 at first and 2 after one second; 1 + 3.1 = 4.1 s after it appeared it is
  // gone and the interstitial is up.
  seconds(3.1);
  EXPECT_FALSE(countdownShown());
  EXPECT_EQ(interstitialShown(), "30Sec_InGame_Ad");
  ASSERT_TRUE(ads().closeFullScreen());
  EXPECT_EQ(level().num, 1);
  // the window starts again: changes right after count for nothing
  level().DressChange(3);
  // Still 2: had this change counted, it would have been the third and led to another advert.
  EXPECT_EQ(level().StaticAdConterSubGrids, 2);
  seconds(30);
  EXPECT_TRUE(level().FortySecondBool);
}

// Dress, shoes and necklace share one count, so three different categories reach the limit
// together. The count then returns to 0, unlike the earlier 0, where nothing had been counted.
TEST_F(LevelAdsTest, ItemChangesCountButSkirtsAndTiesDoNot) {
  startLevel();
  seconds(28);
  level().SkirtChange(1);
  level().TiesChange(19);
  EXPECT_EQ(level().StaticAdConterSubGrids, 0);
  level().DressChange(1);
  level().ShoesChange(1);
  level().NecklaceChange(1);
  rt_->advanceFixed();
  EXPECT_TRUE(countdownShown());
  EXPECT_EQ(level().StaticAdConterSubGrids, 0);
}

TEST_F(LevelAdsTest, WithoutNetworkTheThirdActionResetsThePacingSilently) {
  // No ad manager here: offline, its connection check would stop play altogether.
  device_->setNetworkReachable(false);
  open("International Celebrity");
  // open() is used without startLevel()'s 3 s wait, so these 31 s cover both the description and
  // the window.
  seconds(31);
  for (int tab : {1, 2, 3}) level().MainSelectionButton(tab);
  rt_->advanceFixed();
  EXPECT_FALSE(countdownShown());
  EXPECT_FALSE(level().FortySecondBool);
  EXPECT_EQ(level().StaticAdCounter, 0);
  // Longer than the 4.1 s a countdown needs, so num still at 0 shows that no advert came late
  // either.
  seconds(5);
  EXPECT_EQ(level().num, 0);
}

TEST_F(LevelAdsTest, TheStartSendsTheProgressionEventAndTheBannerFollows) {
  openWithAds("International Celebrity");
  const nlohmann::json freeStart = {{"status", "Start"}, {"progression", "FreeMode"}, {"score", 1}};
  EXPECT_EQ(events("GameAnalytics", "Start:FreeMode", &freeStart), 1);
  game::AdsManager& manager = *adsManager();
  // Needed because a banner left from the menu would keep BannerStatus true and hide the moment
  // the level shows its own, between 2.4 and 2.6 s.
  manager.HideBanner();  // the menu's banner
  seconds(2.4);
  EXPECT_FALSE(manager.BannerStatus);
  seconds(0.2);
  EXPECT_TRUE(manager.BannerStatus);
  open("Multi-International Celebrity");
  const nlohmann::json multiStart = {{"status", "Start"}, {"progression", "MultiplayerMode"}, {"score", 1}};
  EXPECT_EQ(events("GameAnalytics", "Start:MultiplayerMode", &multiStart), 1);
}

// One row of the exit table. freeMode picks the mode key expected in the event, and scene is where
// the game must be one step after the action.
struct Exit {
  void (DressUp::*action)();
  const char* name;
  bool freeMode;
  const char* status;     // nullptr: no event
  const char* placement;  // nullptr: no advert
  const char* scene;
};

TEST_F(LevelAdsTest, EachExitHasItsSceneEventAndPlacement) {
  // Status texts are compared exactly, capitals included: NextSelectionForAds sends "Leaved" in
  // free mode and "leaved" in multiplayer, hence its two rows.
  const Exit exits[] = {
      {&DressUp::Next, "Next", true, nullptr, nullptr, "HighSchoolDressEvent"},
      {&DressUp::NextForAds, "NextForAds", true, nullptr, nullptr, "MainSelection"},
      {&DressUp::NextSelection, "NextSelection", true, nullptr, nullptr, "Loading"},
      {&DressUp::GoToMultiEventsSelection, "GoToMultiEventsSelection", false, nullptr, nullptr, "Loading"},
      {&DressUp::GoMultiAds, "GoMultiAds", false, "Leaved", "LevelExit_Ad", "MainSelection"},
      {&DressUp::NextSelectionForAds, "NextSelectionForAds free", true, "Leaved", "LevelExit_Ad", "MainSelection"},
      {&DressUp::NextSelectionForAds, "NextSelectionForAds multi", false, "leaved", "LevelExit_Ad", "MainSelection"},
      {&DressUp::MainSelectionGo, "MainSelectionGo", true, "Leaved", "LevelFailed_Ad", "MainSelection"},
      {&DressUp::MainSelectionGoForAds, "MainSelectionGoForAds", true, nullptr, "MainSelection_Ad", "MainSelection"},
  };
  for (const Exit& e : exits) {
    SCOPED_TRACE(e.name);
    // Each row gets a fresh launch, so an advert left open by the row before cannot be taken for
    // this one's.
    relaunch();
    openWithAds("International Celebrity");
    game::GameManager& state = game::GameManager::instance();
    // Every row opens the same free scene; only this flag makes the exit a multiplayer one.
    state.FreeMode = e.freeMode;
    // Next must go to exactly this scene, while exits through "Loading" must replace it with
    // "MainSelection", so the last check cannot pass on a leftover value.
    state.ScenetoLoad = "HighSchoolDressEvent";
    engine::log().clearHistory();
    // Records sent while the level opened lie before this index and are left out of the count.
    const std::size_t recordsBefore = services::analytics(*rt_).records().size();
    (level().*e.action)();
    rt_->advanceFixed();
    EXPECT_EQ(scene(), e.scene);
    int leaving = 0;
    const auto& records = services::analytics(*rt_).records();
    for (std::size_t i = recordsBefore; i < records.size(); ++i) {
      if (records[i].event != "Starvelle") continue;
      ++leaving;
      const std::string mode = e.freeMode ? "FreeMode" : "MultiPlayer Mode";
      EXPECT_EQ(records[i].params, (nlohmann::json{{"MainSelection", {{mode, e.status ? e.status : ""}}}}));
    }
    EXPECT_EQ(leaving, e.status ? 1 : 0);
    EXPECT_EQ(interstitialShown(), e.placement ? e.placement : "none");
    if (std::string(e.scene) == "Loading") {
      EXPECT_EQ(state.ScenetoLoad, "MainSelection");
    }
  }
}

TEST_F(LevelAdsTest, TheHomeButtonAndTheBackKeyLeaveTheLevel) {
  startLevel();
  click("Level/Canvas/Hud/Homebtn");
  rt_->advanceFixed();
  EXPECT_EQ(scene(), "MainSelection");
  EXPECT_EQ(interstitialShown(), "LevelExit_Ad");
  // The advert from the first exit is closed before the level is opened again for the back key.
  ASSERT_TRUE(ads().closeFullScreen());
  startLevel();
  rt_->input().queueKeyPress("escape");
  rt_->advanceFixed();
  EXPECT_EQ(scene(), "International Celebrity");  // the back key acts on its release
  rt_->input().queueKeyRelease("escape");
  rt_->advanceFixed();
  rt_->advanceFixed();
  EXPECT_EQ(scene(), "MainSelection");
}

}  // namespace
