// The level's feedback panels in the shipped scenes: the time-up last chance, the
// help pop-up's slowed game, the versus bars, the best-score label, the
// congratulation panel.
#include "engine/ui/ui_image.h"
#include "game/flow/description_popups.h"
#include "game/flow/level_panels.h"
#include "game/flow/multi_description_panel.h"
#include "game/flow/scoring_scene.h"
#include "game/state/keys.h"
#include "shipped_level_fixture.h"

namespace shipped_level {
namespace {

using game::DressUp;

class PanelsTest : public ShippedLevelTest {
 protected:
  static constexpr const char* kTimesUp = "Level/Canvas/Panels/TimesUpPanel_";
  game::TimesUpPanel& timesUp() {
    auto* panel = object(kTimesUp).get<game::TimesUpPanel>();
    if (!panel) throw std::runtime_error("no TimesUpPanel");
    return *panel;
  }
  std::string countdown() {
    auto* t = object(std::string(kTimesUp) + "/Content/Countdown").get<engine::Text>();
    return t ? t->text() : std::string("<none>");
  }
};

// "10", "09" ... "00", then the failed panel.
TEST_F(PanelsTest, TheTimesUpPanelCountsTenSecondsThenFails) {
  DressUp& d = load(kMulti);
  object(kTimesUp).setActive(true);
  frames(1);
  EXPECT_TRUE(d.TimesUpPanelShow);
  EXPECT_EQ(countdown(), "10");
  for (int left = 9; left >= 1; --left) {
    frames(kFramesPerSecond);
    const char expected[3] = {'0', static_cast<char>('0' + left), 0};
    EXPECT_EQ(countdown(), expected);
  }
  frames(kFramesPerSecond - 1);
  EXPECT_TRUE(shown(d.TimesUpPanel_)) << "one frame before the ten seconds are over";
  frames(1);
  EXPECT_EQ(countdown(), "00");
  EXPECT_FALSE(shown(d.TimesUpPanel_));
  EXPECT_TRUE(shown(d.FailedPanel_));
  EXPECT_TRUE(logged("PopUp Time Finish"));
  EXPECT_FALSE(object("Level/Canvas/Hud/TimerObj").activeSelf()) << "the failed panel hides the timer";
}

TEST_F(PanelsTest, ASubmissionBeforeZeroKeepsTheFailedPanelAway) {
  DressUp& d = load(kMulti);
  object(kTimesUp).setActive(true);
  frames(5 * kFramesPerSecond);
  game::GameManager::instance().SubmitIsTrue = true;
  timesUp().StopAll();
  frames(12 * kFramesPerSecond);
  EXPECT_FALSE(shown(d.FailedPanel_));
  EXPECT_FALSE(logged("PopUp Time Finish"));
}

// The help pop-up slows the game once open; closing it, even before its leave
// button showed, leaves the time scale at 1.
TEST_F(PanelsTest, TheHelpPopUpAlwaysLeavesTheTimeScaleAtOne) {
  DressUp& d = load(kFree);
  seconds(3);
  d.SimpleDescriptionOpen();
  seconds(0.3);
  // closed before the opening ended, as its close button does
  auto* popUp = object("Level/Canvas/Panels/SimpleDescription").get<game::DesciptionPanelOpen>();
  ASSERT_NE(popUp, nullptr);
  popUp->DisablePop();
  d.SimpleDescriptionCross();
  seconds(1);
  EXPECT_FALSE(shown(d.SimpleDescription));
  EXPECT_FLOAT_EQ(rt().clock().timeScale(), 1.0f);

  d.SimpleDescriptionOpen();
  frames(36);
  EXPECT_FLOAT_EQ(rt().clock().timeScale(), game::DesciptionPanelOpen::kSlowTimeScale);
  engine::SceneObject& leave = object("Level/Canvas/Panels/SimpleDescription/Content/CloseBtn");
  EXPECT_FALSE(leave.activeSelf());
  // 0.02 s of game time at the slow scale: two real seconds, give or take the
  // rounding of the scaled frame time to whole microseconds.
  const int waited = runUntil([&] { return leave.activeSelf(); });
  EXPECT_NEAR(waited, 2 * kFramesPerSecond, 1);
  popUp->DisablePop();
  EXPECT_FLOAT_EQ(rt().clock().timeScale(), 1.0f);
}

TEST_F(PanelsTest, TheVersusBarsFollowTheChallengeLevelsPlayed) {
  struct Case {
    int played;
    float myGain;
    float otherMin, otherMax;
  };
  for (const Case& c : {Case{0, 0.05f, 0.1f, 0.2f}, Case{3, 3 / 7.0f, 3 / 7.0f + 0.1f, 3 / 7.0f + 0.2f}, Case{7, 1.0f, 0.1f, 0.9f}}) {
    SCOPED_TRACE(c.played);
    rt().prefs().setInt(game::keys::MultiLevelPlayed, c.played);
    load(kMulti);
    game::MultiDescriptionPanel* panel = game::MultiDescriptionPanel::instance();
    ASSERT_NE(panel, nullptr);
    panel->BarFillingToshow();
    seconds(1.1);
    engine::UiImage* bar = panel->MyBar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->fillAmount(), std::min(c.myGain, 1.0f), 1e-3);
    EXPECT_GE(panel->OtherVlue, c.otherMin);
    EXPECT_LE(panel->OtherVlue, c.otherMax);
    EXPECT_TRUE(logged("OTHER VALUE"));
  }
}

TEST_F(PanelsTest, TheBestScoreLabelKeepsTheEarlierValueOnceTwoLevelsWerePlayed) {
  load(kFree);
  game::ScoringScene* label = object("Level/Canvas/Panels/Congo_/Content/BestRow/Best").get<game::ScoringScene>();
  ASSERT_NE(label, nullptr);
  struct Case {
    int stored, played, shownValue;
  };
  label->oldscore = 0;
  for (const Case& c : {Case{7, 1, 7}, Case{5, 2, 7}, Case{9, 3, 9}}) {
    label->ScoreValue = c.stored;
    label->Levelcount = c.played;
    label->ScoreAdding();
    EXPECT_EQ(text(label->Score), std::to_string(c.shownValue)) << c.stored << " after " << c.played;
  }
}

// The congratulation panel shows the coin bar at once and grows its continue button
// 4 s later.
TEST_F(PanelsTest, TheCongratulationPanelGrowsItsContinueButtonAfterFourSeconds) {
  load(kFree);
  engine::SceneObject& cont = object("Level/Canvas/Panels/Congo_/Content/Continue");
  object("Level/Canvas/Panels/Congo_").setActive(true);
  frames(1);
  EXPECT_TRUE(shown("Level/Canvas/Panels/Congo_/Content/Coinbar"));
  EXPECT_TRUE(logged("Interstitial 'LevelComplete'"));
  seconds(3.9);
  EXPECT_NEAR(cont.localScale().x, 0.0f, 1e-3);
  seconds(0.4);
  EXPECT_NEAR(cont.localScale().x, 0.85172f, 1e-3);
}

}  // namespace
}  // namespace shipped_level
