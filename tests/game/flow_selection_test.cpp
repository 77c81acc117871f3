// The mode and event selection screens against stored progress, the picture and
// profile, and the rate-us prompt.
#include "flow_fixture.h"

#include <limits>
#include <utility>

#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/scroll_view.h"
#include "game/capture/general_script.h"
#include "game/flow/main_selection.h"
#include "game/flow/popup_handler_cb.h"
#include "game/flow/profile_panel.h"
#include "game/flow/selection_scene.h"
#include "game/state/game_manager.h"
#include "game/state/keys.h"

namespace {

using flow_test::FlowTest;
namespace keys = game::keys;

// Shorthand for reading labels and buttons and for planting stored progress. Values written with
// set() live in the prefs and survive relaunch(); GameManager fields do not, because relaunch()
// replaces that object.
class SelectionTest : public FlowTest {
 protected:
  SelectionTest() : FlowTest("flow-selection") {}
  // Writes to the prefs behind the screens' back. The tests open the scene or show the panel again
  // afterwards, so that it starts from the new values.
  void set(std::string_view key, int value) { rt_->prefs().setInt(std::string(key), value); }
  // on() throws when the object or its component is missing, so a wrong path ends the test with a
  // message instead of a null access.
  std::string text(const std::string& path) { return on<engine::Text>(path).text(); }
  bool interactable(const std::string& path) { return on<engine::Button>(path).interactable; }
};

TEST_F(SelectionTest, ChallengeModeOpensWithTheFirstFreeModeWinAndTheCongratulationShowsOnce) {
  open("MainSelection");
  EXPECT_FALSE(interactable("Canvas/Modes/MultiBtn"));
  EXPECT_TRUE(active("Canvas/Modes/MultiBtn/MultiLockbtn"));
  EXPECT_FALSE(active("Canvas/CongoUnlockPanel"));
  set(keys::MultiplayerUnlocked, 1);
  set(keys::PopUpTrue, 1);
  // A second opening lets the screen start with both stored values: one unlocks the button, the
  // other asks for the congratulation.
  open("MainSelection");
  EXPECT_TRUE(interactable("Canvas/Modes/MultiBtn"));
  EXPECT_FALSE(active("Canvas/Modes/MultiBtn/MultiLockbtn"));
  EXPECT_TRUE(active("Canvas/CongoUnlockPanel"));
  // Showing the panel clears its own request. The next opening finds 0 and stays quiet, while the
  // unlock itself is a separate key.
  EXPECT_EQ(pref(std::string(keys::PopUpTrue)), 0);
  open("MainSelection");
  EXPECT_FALSE(active("Canvas/CongoUnlockPanel"));
}

TEST_F(SelectionTest, ModeChoicesWriteTheStateTheLoadingSceneReads) {
  // One mode choice and what it must leave behind: the number, the FreeMode flag, the scene handed
  // to the loading screen, and the key and value of the analytics record.
  struct Case {
    int num;
    bool freeMode;
    const char* target;
    const char* selection;
    const char* status;
  };
  // The two status words differ in their first letter. events() compares the whole JSON value, so
  // the case has to match exactly.
  for (const Case c : {Case{1, true, "International Celebrity", "FreeMode", "start"},
                       Case{2, false, "Multi-International Celebrity", "MultiPlayer Mode", "Start"}}) {
    SCOPED_TRACE(c.num);
    // A new run resets GameManager, so the second case cannot pass on fields the first one left
    // set.
    relaunch();
    set(keys::MultiplayerUnlocked, 1);
    open("MainSelection");
    click(c.num == 1 ? "Canvas/Modes/FreeBtn" : "Canvas/Modes/MultiBtn");
    game::GameManager& state = game::GameManager::instance();
    // The choice leads to the loading scene, not straight to the event list; ScenetoLoad carries
    // the real target across.
    EXPECT_EQ(scene(), "Loading2");
    EXPECT_EQ(state.FreeMode, c.freeMode);
    EXPECT_EQ(state.ScenetoLoad, c.target);
    EXPECT_TRUE(state.PopOnHandler);
    const nlohmann::json params = {{"MainSelection", {{c.selection, c.status}}}};
    EXPECT_EQ(events("AppMetrica", "Starvelle", &params), 1);
  }
  // any other number loads nothing but still counts as a choice
  relaunch();
  open("MainSelection");
  // Calls the method directly with a number that neither case above uses. The step after it would
  // bring up a requested scene, so an unchanged name means nothing was loaded.
  on<game::MainSelection>("Selection").SceneSelection(3);
  rt_->advanceFixed();
  EXPECT_EQ(scene(), "MainSelection");
  // relaunch() had put the flag back to its default, so a true value here comes from this run and
  // not from the cases above.
  EXPECT_TRUE(game::GameManager::instance().PopOnHandler);
}

TEST_F(SelectionTest, TheAppOpenAdvertShowsOnTheFirstVisitOfEveryLaunchButTheFirst) {
  openWithAds("MainSelection");  // first launch: the gate is 0
  rt_->advanceFixed();
  EXPECT_EQ(advertOnScreen(), "none");
  relaunch();
  openWithAds("MainSelection");
  rt_->advanceFixed();
  EXPECT_EQ(advertOnScreen(), "AppOpen Admob");
  // The count is stored, so it carries on over relaunch(): after two launches through the splash
  // it stands at 2.
  EXPECT_EQ(pref(std::string(keys::Show_AppOpen)), 2);
  // The advert has to be closed first, or advertOnScreen() would still report it at the last check
  // and hide whether the second visit asked for a new one.
  ASSERT_TRUE(ads().closeFullScreen());
  seconds(2);
  // No relaunch() here: this is a second visit within the same run, which must not bring another
  // advert.
  open("MainSelection");
  rt_->advanceFixed();
  EXPECT_EQ(advertOnScreen(), "none");
}

TEST_F(SelectionTest, EventButtonsWorkOnlyForUnlockedEvents) {
  set("HighSchoolDressEvent", 1);
  set("BeachEvent", 1);
  set("Multi-BeachEvent", 1);
  open("SelectionFreeMode");
  // Indexed by card number minus one. HighSchoolDressEvent opens card 1 and BeachEvent card 3; the
  // other six have no stored unlock.
  const bool freeOpen[8] = {true, false, true, false, false, false, false, false};
  for (int n = 1; n <= 8; ++n) {
    const std::string card = "Canvas/Viewport/Content/Event" + std::to_string(n);
    EXPECT_EQ(interactable(card), freeOpen[n - 1]) << card;
    // The lock picture must be the exact opposite of the button state, so a card can neither look
    // open while dead nor look locked while it works.
    EXPECT_EQ(active(card + "/Lock"), !freeOpen[n - 1]) << card;
  }
  click("Canvas/Viewport/Content/Event2");  // locked: nothing
  EXPECT_EQ(scene(), "SelectionFreeMode");
  click("Canvas/Viewport/Content/Event3");
  EXPECT_EQ(game::GameManager::instance().EventNo, 3);
  EXPECT_EQ(game::GameManager::instance().ScenetoLoad, "BeachEvent");
  // The event scene is up after the single step that click() runs, with no loading scene left in
  // between.
  EXPECT_EQ(scene(), "BeachEvent");

  open("SelectionMultiEvents");
  // Challenge events have their own keys with the "Multi-" prefix. The free-mode unlock of
  // HighSchoolDressEvent does not open card 1 here; only Multi-BeachEvent counts, for card 3.
  const bool multiOpen[3] = {false, false, true};
  for (int n = 1; n <= 3; ++n) {
    const std::string card = "Canvas/Viewport/Content/Event" + std::to_string(n);
    EXPECT_EQ(interactable(card), multiOpen[n - 1]) << card;
  }
}

TEST_F(SelectionTest, TheStripSlidesInAndThePagesStopAtTheEnds) {
  open("SelectionFreeMode");
  auto* scroll = find("Canvas/Viewport").get<engine::ScrollView>();
  ASSERT_NE(scroll, nullptr);
  // Scrolling is off while the strip is still sliding in. It comes on once the slide is over, with
  // the content resting at y 0.
  EXPECT_FALSE(scroll->enabled());
  seconds(1.1);
  EXPECT_TRUE(scroll->enabled());
  EXPECT_NEAR(find("Canvas/Viewport/Content").localPosition().y, 0, 0.01);

  game::SelectionScene& screen = on<game::SelectionScene>("Screen");
  // The start positions are kept so that the checks below measure the shift and do not depend on
  // the scene's layout.
  const float x1 = find("Content1").localPosition().x, x2 = find("Content2").localPosition().x;
  screen.LeftClick();  // page 1: blocked
  seconds(0.2);
  EXPECT_FLOAT_EQ(find("Content1").localPosition().x, x1);
  for (int i = 0; i < 3; ++i) {
    screen.RightClick();
    seconds(0.2);
  }
  // The two strips move apart by the same amount: after three clicks Content1 is 1100 to the left
  // of its start and Content2 1100 to the right.
  EXPECT_NEAR(find("Content1").localPosition().x, x1 - 1100, 0.01);
  EXPECT_NEAR(find("Content2").localPosition().x, x2 + 1100, 0.01);
  EXPECT_EQ(game::GameManager::instance().RightCounter, 3);
  EXPECT_EQ(game::GameManager::instance().LeftCounter, 1);
}

TEST_F(SelectionTest, ProfileTotalsAveragesAndRank) {
  open("MainSelection");
  const std::string c = "Canvas/ProfilePanel/Content/";
  find("Canvas/ProfilePanel").setActive(true);
  // fresh install: zeros, averages untouched, rank "Immature" number 0, default picture
  EXPECT_EQ(text(c + "Stats/Looks/Value"), "0");
  EXPECT_EQ(text(c + "Stats/AverageRating/Value"), "0");
  EXPECT_EQ(text(c + "Rank/Title"), "Immature");
  EXPECT_EQ(text(c + "Rank/Level"), "0");
  EXPECT_EQ(on<engine::UiImage>(c + "Rank/Badge").sprite()->path(), "flow/rank/0") << "no rank 1 badge beside rank 0";
  EXPECT_FALSE(active(c + "MyPic/Placeholder"));
  // The panel takes its figures when it is shown, so it is hidden here and shown again after the
  // stored values change.
  find("Canvas/ProfilePanel").setActive(false);

  set(keys::LevelPlayed, 3);
  set(keys::TotalFreeModeRatings, 250);
  set(keys::TotalCoins, 420);
  set(keys::MultiLevelPlayed, 4);
  rt_->prefs().setString(std::string(keys::Tagname), "Skilled");
  find("Canvas/ProfilePanel").setActive(true);
  // 250 points over 3 levels is 83.33, shown as a whole number.
  EXPECT_EQ(text(c + "Stats/AverageRating/Value"), "83");
  // Also 250 / 3. The 4 challenge levels stay out of it, since 250 / 4 would show 62.
  EXPECT_EQ(text(c + "Stats/AverageScore/Value"), "83") << "the style scores, not the unwritten TotalScoring";
  EXPECT_EQ(text(c + "Stats/Coins/Value"), "420");
  EXPECT_EQ(text(c + "CoinsLine/Value"), "420");
  set(keys::TotalWins, 2);
  find("Canvas/ProfilePanel").setActive(false);
  find("Canvas/ProfilePanel").setActive(true);
  // "Challenges won 2 of 4", left to right, beside "Challenges played 4"
  EXPECT_EQ(text(c + "Stats/Challenges/Value"), "4");
  const std::string wins = c + "Stats/Wins/";
  // The sentence is spread over four labels. Joining them checks the words, and the x comparisons
  // below check that they also stand in that order on screen.
  EXPECT_EQ(text(wins + "Label") + " " + text(wins + "Value") + " " + text(wins + "Of") + " " + text(wins + "OutOf"),
            "Challenges won 2 of 4");
  EXPECT_LT(find(wins + "Value").localPosition().x, find(wins + "Of").localPosition().x);
  EXPECT_LT(find(wins + "Of").localPosition().x, find(wins + "OutOf").localPosition().x);
  EXPECT_EQ(text(c + "Rank/Title"), "Skilled");
  // The level number and the badge both follow from the stored title: "Skilled" is rank 5.
  EXPECT_EQ(text(c + "Rank/Level"), "5");
  EXPECT_EQ(on<engine::UiImage>(c + "Rank/Badge").sprite()->path(), "flow/rank/5");
  EXPECT_EQ(game::rankNumber("Master"), 7);
  // An empty title gives 0, the same number a fresh install shows.
  EXPECT_EQ(game::rankNumber(""), 0);
}

TEST_F(SelectionTest, AChosenPictureIsStoredAndShownEverywhere) {
  open("MainSelection");
  find("Canvas/PicturePanel").setActive(true);
  // Nothing has been chosen yet, and the default picture already carries the tick.
  EXPECT_TRUE(active("Canvas/PicturePanel/Content/Pictures/Pic1/Tick"));
  click("Canvas/PicturePanel/Content/Pictures/Pic3");
  EXPECT_EQ(pref(std::string(keys::PicNo)), 3);
  EXPECT_EQ(pref(std::string(keys::PicTrue)), 1);
  EXPECT_TRUE(active("Canvas/PicturePanel/Content/Pictures/Pic3/Tick"));
  EXPECT_FALSE(active("Canvas/PicturePanel/Content/Pictures/Pic1/Tick"));
  // The button outside the panel changes at once, without reopening the scene; the reopening below
  // then shows that the choice was stored.
  EXPECT_EQ(on<engine::UiImage>("Canvas/ProfileBtn/MyPic").sprite()->path(), "profile/3");
  open("MainSelection");
  EXPECT_EQ(on<engine::UiImage>("Canvas/ProfileBtn/MyPic").sprite()->path(), "profile/3");
  // damaged data: a number outside the stock pictures shows the default one
  set(keys::PicNo, 40);
  open("MainSelection");
  EXPECT_EQ(on<engine::UiImage>("Canvas/ProfileBtn/MyPic").sprite()->path(), "profile/1");
}

TEST_F(SelectionTest, RateUsPromptsEveryThirdScreenUntilRated) {
  // PopOnHandler is still false after the launch, so the counter key is not even created.
  open("MainSelection");  // no choice made in this run yet: no check at all
  EXPECT_FALSE(rt_->prefs().hasKey(std::string(keys::ratePopupCount)));
  // Stands in for a mode choice, which is what sets this flag in play.
  game::GameManager::instance().PopOnHandler = true;
  std::vector<bool> shown;
  for (int visit = 0; visit < 6; ++visit) {
    // Alternating the two screens shows that they share one count; separate counts would not reach
    // three on the third visit.
    open(visit % 2 ? "SelectionFreeMode" : "MainSelection");
    rt_->advanceFixed();
    shown.push_back(active("Canvas/RateUsPopUp"));
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, true}));  // the 3rd and 6th checks
  // a star rates: three stars lit, the store page, then the box closes and resets
  open("MainSelection");
  // A stored 3 makes the next check show the box, which saves walking through the earlier screens.
  rt_->prefs().setInt(std::string(keys::ratePopupCount), 3);
  open("MainSelection");
  rt_->advanceFixed();
  ASSERT_TRUE(active("Canvas/RateUsPopUp"));
  // Drops what the device recorded so far, so the address list below holds only what the star
  // opens.
  device_->clearRecordedActions();
  // Stars are numbered from 0, so Star2 is the third and lights Star0, Star1 and Star2.
  click("Canvas/RateUsPopUp/RateBox/Stars/Star2");
  EXPECT_EQ(pref(std::string(keys::AppRate)), 1);
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(active("Canvas/RateUsPopUp/RateBox/Stars/Star" + std::to_string(k) + "/Lit"), k <= 2) << k;
  EXPECT_EQ(device_->openedUrls(), (std::vector<std::string>{"https://example.com/store/com.studio.dressupstar"}));
  seconds(1.1);
  EXPECT_FALSE(active("Canvas/RateUsPopUp"));
  // Asks for the star's own flag. The box around it is hidden, so active() would be false even if
  // the star had stayed lit.
  EXPECT_FALSE(find("Canvas/RateUsPopUp/RateBox/Stars/Star0/Lit").activeSelf());
  // rated: never again
  for (int visit = 0; visit < 4; ++visit) {
    open("MainSelection");
    rt_->advanceFixed();
    EXPECT_FALSE(active("Canvas/RateUsPopUp"));
  }
}

// A failure inside the rate button's step (here the browser cannot be started) ends
// the step and reaches the screen's exception hooks with the button's context.
TEST_F(SelectionTest, AFailingRateButtonHandsItsFailureToTheExceptionHooks) {
  game::GameManager::instance().PopOnHandler = true;
  rt_->prefs().setInt(std::string(keys::ratePopupCount), 3);
  open("MainSelection");
  rt_->advanceFixed();
  ASSERT_TRUE(active("Canvas/RateUsPopUp"));
  device_->setBrowserFailure("no browser here");
  click("Canvas/RateUsPopUp/RateBox/SuggestionBox/RateBtn");
  const auto& hooks = on<game::GeneralScript>("FailureHooks");
  EXPECT_EQ(hooks.caughtFailures, 1);
  EXPECT_EQ(hooks.lastCaughtFailure, "no browser here");
  EXPECT_EQ(hooks.lastCaughtFailureContext, "PopupHandler_CB : RateUs()");
  // The page is opened before the rating is stored, so a failed opening leaves the player unrated.
  EXPECT_NE(pref(std::string(keys::AppRate)), 1) << "the step ends where it failed";
  EXPECT_TRUE(active("Canvas/RateUsPopUp/RateBox/ThankYou_Text")) << "the button's next action still runs";
}

TEST_F(SelectionTest, ClosingTheRateUsBoxWithoutRatingBringsItBackThreeChecksLater) {
  game::GameManager::instance().PopOnHandler = true;
  rt_->prefs().setInt(std::string(keys::ratePopupCount), 3);
  open("MainSelection");
  rt_->advanceFixed();
  ASSERT_TRUE(active("Canvas/RateUsPopUp"));
  seconds(3.5);  // the close control has grown in
  // The close control's full size is 0.75, not 1.
  EXPECT_NEAR(find("Canvas/RateUsPopUp/RateBox/CloseBtn").localScale().x, 0.75, 0.01);
  click("Canvas/RateUsPopUp/RateBox/CloseBtn");
  seconds(1.1);
  EXPECT_FALSE(active("Canvas/RateUsPopUp"));
  EXPECT_NE(pref(std::string(keys::AppRate)), 1);
  std::vector<bool> shown;
  for (int visit = 0; visit < 3; ++visit) {
    open("MainSelection");
    rt_->advanceFixed();
    shown.push_back(active("Canvas/RateUsPopUp"));
  }
  // Closing starts the count afresh: two checks pass quietly and the third shows the box.
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true}));
}

// The count of checks at the int limits or below 0 (an edited save): counting on
// stops at the limit.
TEST_F(SelectionTest, TheRateUsCountAtTheIntLimits) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  // Without this flag no check runs at all, and the kMax case would pass merely because nothing
  // touched the count.
  game::GameManager::instance().PopOnHandler = true;
  // One more than kMax would overflow a signed int, which is undefined, so the count stays there.
  // The negative values count up as usual: -1 becomes 0.
  const std::pair<int, int> cases[] = {{kMax, kMax}, {kMin, kMin + 1}, {-1, 0}};  // stored, after a check
  for (const auto& [stored, after] : cases) {
    SCOPED_TRACE(stored);
    set(keys::ratePopupCount, stored);
    open("MainSelection");
    rt_->advanceFixed();
    EXPECT_EQ(pref(std::string(keys::ratePopupCount)), after);
    EXPECT_FALSE(active("Canvas/RateUsPopUp")) << "not a third check";
  }
}

TEST_F(SelectionTest, TheSoundSwitchSilencesEverythingAndTheSettingsShowIt) {
  open("MainSelection");
  find("Canvas/SettingsPanel").setActive(true);
  click("Canvas/SettingsPanel/Content/sound");
  EXPECT_FALSE(game::GameManager::instance().SoundOn);
  EXPECT_EQ(on<engine::UiImage>("Canvas/SettingsPanel/Content/sound").sprite()->path(), "bag/Off");
  // A newly opened scene builds its switch again, so the Off picture must come from the kept state
  // and not from the earlier click.
  open("MainSelection");
  find("Canvas/SettingsPanel").setActive(true);
  EXPECT_EQ(on<engine::UiImage>("Canvas/SettingsPanel/Content/sound").sprite()->path(), "bag/Off");
  click("Canvas/SettingsPanel/Content/sound");
  EXPECT_TRUE(game::GameManager::instance().SoundOn);
  EXPECT_EQ(on<engine::UiImage>("Canvas/SettingsPanel/Content/sound").sprite()->path(), "bag/On");
}

TEST_F(SelectionTest, MainMenuPlaysOnceAndTheBackKeyAsksBeforeQuitting) {
  open("MainMenu");
  EXPECT_EQ(find("Achievements Button").localScale().x, 0);
  click("Canvas/Playbtn");
  // The second tap falls within the delay of the first. The scene is still the menu 2.4 s later
  // and has changed by 2.6 s.
  click("Canvas/Playbtn");
  seconds(2.4);
  EXPECT_EQ(scene(), "MainMenu");
  seconds(0.2);
  EXPECT_EQ(scene(), "MainSelection");

  open("MainMenu");
  rt_->input().queueKeyPress("escape");
  rt_->advanceFixed();
  // Pressing the key alone does nothing; the panel opens on the release.
  EXPECT_FALSE(active("Canvas/ExitPanel"));
  rt_->input().queueKeyRelease("escape");
  rt_->advanceFixed();
  EXPECT_TRUE(active("Canvas/ExitPanel"));
  click("Canvas/ExitPanel/Content/NoBtn");
  EXPECT_FALSE(active("Canvas/ExitPanel"));
  // Answering No only closes the panel; no quit request has reached the device.
  EXPECT_FALSE(device_->quitRequested());
  find("Canvas/ExitPanel").setActive(true);
  EXPECT_TRUE(active("Canvas/ExitPanel/Content/happy"));  // shown again with the panel
  click("Canvas/ExitPanel/Content/YesBtn");
  EXPECT_TRUE(device_->quitRequested());
}

}  // namespace
