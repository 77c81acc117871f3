// Category tabs, the dress/make-up switch and the background changer.
#include "level_fixture.h"

#include "engine/log/log.h"

namespace level_test {
namespace {

using game::DressUp;

// The two selected colours differ by one step of green, 16 against 17. Tabs are compared byte for
// byte, so a test can tell a tab coloured by the background changer from one coloured by
// MainSelectionButton.
const Bytes kSelectedTab{181, 16, 255, 255};
const Bytes kSelectedBackgroundTab{181, 17, 255, 255};
const Bytes kWhite{255, 255, 255, 255};
const Bytes kUnselectedChild{152, 152, 152, 255};

class PresentationTest : public LevelTest {
 protected:
  // Tab colours and which item scroller is visible.
  void expectTabSelected(const DressUp& d, int selected, Bytes selectedColour = kSelectedTab) {
    // An index outside 0 to kTabs - 1 matches no tab, so passing -1 checks that no tab is
    // selected: white tabs with grey inner images.
    for (int t = 0; t < kTabs; ++t) {
      SCOPED_TRACE("tab " + std::to_string(t));
      const auto& tab = d.MainGridGlows[static_cast<std::size_t>(t)];
      EXPECT_EQ(bytesOf(must(tab).color()), t == selected ? selectedColour : kWhite);
      EXPECT_EQ(bytesOf(innerImage(tab).color()), t == selected ? kWhite : kUnselectedChild);
    }
  }
  // The indices come back in ascending order, so comparing the result with {3} proves both that
  // scroller 3 is visible and that the others are hidden.
  std::vector<int> visibleScrollers(const DressUp& d) {
    std::vector<int> out;
    for (int t = 0; t < kTabs; ++t)
      if (shown(d.AllSubScrollers[static_cast<std::size_t>(t)])) out.push_back(t);
    return out;
  }
  static engine::Animator& animator(const DressUp& d) {
    engine::Animator* a = must(d.character).get<engine::Animator>();
    // The helper returns a reference and cannot hand back null, so a missing animator ends the
    // test with an exception.
    if (!a) throw std::runtime_error("the character has no animator");
    return *a;
  }
  const std::string& characterState(const DressUp& d) { return animator(d).state(); }
};

TEST_F(PresentationTest, SelectingATabShowsOnlyItsScrollerAndColoursTheTabs) {
  DressUp& d = loadDressingLevel();
  // Tab 5 is opened first so that selecting tab 3 has another scroller to hide and another tab to
  // turn white again. The two presses also account for the two click sounds.
  d.MainSelectionButton(5);
  d.MainSelectionButton(3);
  EXPECT_EQ(visibleScrollers(d), std::vector<int>{3});
  EXPECT_TRUE(shown(d.Scroller));
  expectTabSelected(d, 3);
  EXPECT_EQ(soundsPlayedFrom("click/"), 2u);
}

TEST_F(PresentationTest, BackgroundChangerCyclesOneToTwelveAndCopiesIntoTheGameState) {
  DressUp& d = loadDressingLevel();
  d.MainSelectionButton(4);
  // Thirteen presses are needed to see the wrap: the twelfth gives 12 and the thirteenth goes back
  // to 1, not to 0.
  const int expected[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1};
  for (int press = 0; press < 13; ++press) {
    d.BgChanger();
    EXPECT_EQ(d.BGcounter, expected[press]) << "press " << press + 1;
    EXPECT_EQ(spritePath(must(d.Bg).sprite()), "bag/" + std::to_string(expected[press]));
    EXPECT_EQ(game::GameManager::instance().BgCounter, expected[press]);
  }
  // The coloured tab and the visible scroller deliberately disagree here: the changer colours tab
  // 16 but leaves open scroller 4, which was selected before the presses.
  expectTabSelected(d, 16, kSelectedBackgroundTab);
  EXPECT_EQ(visibleScrollers(d), std::vector<int>{4}) << "the scroller shown before stays";
}

TEST_F(PresentationTest, BackgroundBehindTheSubmissionFollowsOnlyInAMultiplayerLevel) {
  for (const char* scene : {kFreeScene, kMultiScene}) {
    SCOPED_TRACE(scene);
    // The counter lives in the GameManager singleton and survives a level load. The free pass
    // leaves it at 2, and a multiplayer level starting from 2 would already show bag/2, so the
    // later check would pass without any press.
    game::GameManager::instance().BgCounter = 0;
    DressUp& d = loadLevel(scene);
    engine::UiImage& behind = firstChildImage(d.SubmittingPanel);
    const engine::Sprite* atStart = behind.sprite();
    d.BgChanger();
    d.BgChanger();
    if (d.isMultiplayer()) {
      EXPECT_EQ(spritePath(behind.sprite()), "bag/2");
    } else {
      EXPECT_EQ(behind.sprite(), atStart);
    }
  }
}

TEST_F(PresentationTest, TheSwitchFollowsItsOwnCountAfterTheAccessoriesButton) {
  DressUp& d = loadDressingLevel();
  // The animator has to be off beforehand, or finding it enabled after the button would prove
  // nothing.
  ASSERT_FALSE(animator(d).enabled());

  d.AccessoriesBtnClicked();
  EXPECT_TRUE(shown(d.MakeUpItems));
  EXPECT_FALSE(shown(d.DressItem));
  EXPECT_TRUE(animator(d).enabled());
  EXPECT_EQ(characterState(d), "CharFaceZoom");
  // The button shows make-up without moving the count. With the count still 0, the next switch
  // press goes to 1 and shows make-up again, and only the press after it returns to 0 and the
  // dresses.
  EXPECT_EQ(d.SwitchCount, 0);
  EXPECT_TRUE(d.Makeupcheck);
  EXPECT_FALSE(d.DressGridCheck);

  // The first press still acts as "show make-up" although make-up is shown.
  animator(d).setEnabled(false);
  // The animator has just been turned off and its state name may be left over from the accessories
  // button, so the enabled check below is what shows that this press drives the animator itself.
  d.SwitchMaingrid();
  EXPECT_EQ(d.SwitchCount, 1);
  EXPECT_TRUE(shown(d.MakeUpItems));
  EXPECT_FALSE(shown(d.DressItem));
  EXPECT_TRUE(animator(d).enabled());
  EXPECT_EQ(characterState(d), "CharFaceZoom");
  EXPECT_EQ(visibleScrollers(d), std::vector<int>{7});

  d.SwitchMaingrid();
  EXPECT_EQ(d.SwitchCount, 0);
  EXPECT_TRUE(shown(d.DressItem));
  EXPECT_FALSE(shown(d.MakeUpItems));
  EXPECT_EQ(characterState(d), "CharFaceZoomBack");
  EXPECT_TRUE(d.DressGridCheck);
  EXPECT_FALSE(d.Makeupcheck);
  EXPECT_EQ(visibleScrollers(d), std::vector<int>{0});
}

TEST_F(PresentationTest, GroupButtonsSetTheCategoryFlagsButNotTheSwitch) {
  DressUp& d = loadDressingLevel();
  d.MakeUpItemBtnClicked();
  EXPECT_TRUE(shown(d.MakeUpItems));
  EXPECT_FALSE(shown(d.AccessoriesItem));
  EXPECT_TRUE(d.DressGridCheck) << "the make-up button keeps the flags";
  EXPECT_EQ(characterState(d), "CharFaceZoom");

  // The accessories button first moves both flags to the make-up side. Without it, the flag checks
  // below would merely find the values the level started with.
  d.AccessoriesBtnClicked();
  d.DressItemBtnClicked();
  EXPECT_FALSE(shown(d.MakeUpItems));
  EXPECT_TRUE(shown(d.DressItem));
  EXPECT_TRUE(d.DressGridCheck);
  EXPECT_FALSE(d.Makeupcheck);
  EXPECT_EQ(characterState(d), "CharFaceZoomBack");
  EXPECT_EQ(visibleScrollers(d), std::vector<int>{0});
  EXPECT_EQ(d.SwitchCount, 0);
}

TEST_F(PresentationTest, DoneMyCharHidesTheWardrobeAndClearsTheTabs) {
  DressUp& d = loadDressingLevel();
  // The grid is switched on by hand so that its disappearance can be put down to DoneMyChar.
  must(d.SemiFinalGrid).setActive(true);
  d.DoneMyChar();
  EXPECT_FALSE(shown(d.SemiFinalGrid));
  EXPECT_FALSE(shown(d.MainGrid));
  EXPECT_FALSE(shown(d.Scroller));
  EXPECT_FALSE(shown(d.CoinsPanel));
  EXPECT_TRUE(visibleScrollers(d).empty());
  expectTabSelected(d, -1);
}

// The lists are longer than the part the level draws from (see the fixture).
TEST_F(PresentationTest, RandomFeedbackDrawsOnlyFromTheFirstElements) {
  DressUp& d = loadDressingLevel();
  // The draws are random, so the round count must make a missed element unlikely. With even draws,
  // one given praise sound out of ten stays unheard with a chance of 0.9 to the power 80, about
  // 0.0002.
  for (int i = 0; i < 80; ++i) {
    d.SoundsPlay();
    d.TaskPlay();
    d.AppreciationPlay();
    d.ParticlesPlay();
  }
  const std::set<std::string> clicks = distinctSounds("click/"), items = distinctSounds("item/"),
                              praise = distinctSounds("praise/");
  EXPECT_EQ(clicks, (std::set<std::string>{"click/1", "click/2", "click/3", "click/4"}));
  EXPECT_EQ(items, (std::set<std::string>{"item/1", "item/2", "item/3", "item/4", "item/5"}));
  EXPECT_EQ(praise.size(), 10u);
  EXPECT_EQ(praise.count("praise/11") + praise.count("praise/12"), 0u);
  // No frame runs between the draws and these checks, so a started particle system has had no time
  // to finish. Index 3 lies just past the part that is drawn from.
  EXPECT_FALSE(must(d.TaskParticles[3]).isPlaying());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(must(d.TaskParticles[static_cast<std::size_t>(i)]).isPlaying()) << i;
}

TEST_F(PresentationTest, PictureButtonsAskForTheirPicture) {
  struct Case {
    void (DressUp::*button)();
    const char* logLine;
  };
  const Case cases[] = {{&DressUp::ShareScreen, "TakeScreenShot requested"},
                        {&DressUp::PicTake, "TakeAutoScreenShot requested"},
                        {&DressUp::ShareAutoImage, "ShareAutoImage requested"}};
  DressUp& d = loadDressingLevel();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logLine);
    // History and sounds are cleared before each press, so entry 0 is the first line this button
    // logged and the click count is not a running total.
    engine::log().clearHistory();
    audio_->clearPlayed();
    (d.*c.button)();
    ASSERT_GE(engine::log().history().size(), 1u);
    EXPECT_EQ(engine::log().history()[0].text, c.logLine);
    EXPECT_EQ(soundsPlayedFrom("click/"), 1u);
  }
}

TEST_F(PresentationTest, CrossScreenShotClosesThePictureAndShowsTheWardrobe) {
  DressUp& d = loadDressingLevel();
  must(d.MainGrid).setActive(false);
  d.CrossScreenShot();
  EXPECT_FALSE(shown(d.PanelForImage));
  EXPECT_TRUE(shown(d.MainGrid));
}

TEST_F(PresentationTest, GoForScreenShotHidesTheWardrobeAndTheOpponentBadgeOnlyInTheChallengeScene) {
  for (const char* scene : {kFreeScene, kMultiScene}) {
    SCOPED_TRACE(scene);
    DressUp& d = loadLevel(scene);
    rt().runSeconds(3.0);
    // After 3 s the free level has closed its description by itself, while the multiplayer one
    // keeps it open. Setting the grid by hand gives both scenes the same starting point.
    must(d.MainGrid).setActive(true);
    d.GoForSS();
    EXPECT_FALSE(shown(d.MainGrid));
    EXPECT_FALSE(shown(d.CoinsPanel));
    EXPECT_EQ(shown(d.TimerObj), !d.isMultiplayer());
    EXPECT_EQ(shown(d.SceneOtherIcon), !d.isMultiplayer());
  }
}

// Closing the preview gives back what the picture hid, and nothing it did not.
TEST_F(PresentationTest, ClosingThePictureShowsAgainWhatThePictureHid) {
  for (const char* scene : {kFreeScene, kMultiScene}) {
    SCOPED_TRACE(scene);
    DressUp& d = loadLevel(scene);
    rt().runSeconds(3.0);
    must(d.MainGrid).setActive(true);
    must(d.CoinsPanel).setActive(true);
    // In the free scene the timer is already hidden before the picture is taken, so closing the
    // preview must leave it hidden. In the challenge scene it was visible and must come back.
    must(d.TimerObj).setActive(d.isMultiplayer());
    d.GoForSS();
    d.CrossScreenShot();
    EXPECT_TRUE(shown(d.MainGrid));
    EXPECT_TRUE(shown(d.CoinsPanel));
    EXPECT_EQ(shown(d.TimerObj), d.isMultiplayer());
    EXPECT_FALSE(shown(d.SemiFinalGrid));
  }
}

}  // namespace
}  // namespace level_test
