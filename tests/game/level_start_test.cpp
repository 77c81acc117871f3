// Level start, modes, the description panel and the coin text.
#include "level_fixture.h"

#include "game/level/number_format.h"
#include "game/state/keys.h"

namespace level_test {
namespace {

using game::DressUp;

// These tests work on the fixture's `level` pointer and on scaled game time. Several of them
// depend on the same timetable in free mode: the description is open by 0.7 s, starts closing at
// 2.1 s and is hidden at 2.7 s.
class LevelStartTest : public LevelTest {
 protected:
  // The opening and closing tweens scale the panel's first child, while the panel object itself is
  // just switched on or off. Tests therefore read the scale here and the visibility on the panel.
  static engine::SceneObject& content(const DressUp::ObjectRef& panel) {
    engine::SceneObject* child = must(panel).child(0);
    if (!child) throw std::runtime_error("the panel has no content");
    return *child;
  }
  engine::SceneObject& descriptionContent() { return content(level->DescriptionPanel); }
  std::vector<int> visibleScrollers() {
    std::vector<int> out;
    for (int t = 0; t < kTabs; ++t)
      if (shown(level->AllSubScrollers[static_cast<std::size_t>(t)])) out.push_back(t);
    return out;
  }
  // Runs frames until `seconds` of scaled time have passed since start-up.
  void runUntil(double seconds) {
    while (static_cast<double>(rt().clock().time()) < seconds) rt().advanceFixed();
  }
};

TEST_F(LevelStartTest, TheModeComesFromTheActiveSceneName) {
  struct Case {
    const char* scene;
    bool multiplayer;
  };
  // The last two names are not the fixture's usual scenes. They show that the mode follows from a
  // pattern in the name and not from one exact scene.
  for (const Case& c : {Case{kMultiScene, true}, Case{kFreeScene, false}, Case{"MultiEvent2", true},
                        Case{"Event Three", false}}) {
    SCOPED_TRACE(c.scene);
    DressUp& d = loadLevel(c.scene);
    EXPECT_EQ(d.isMultiplayer(), c.multiplayer);
  }
}

TEST_F(LevelStartTest, StartResetsTheLevelStateAndTheSubmissionFlags) {
  game::GameManager::instance().SubmitIsTrue = true;
  game::GameManager::instance().PopOnHandler = false;
  // The scene is loaded without running a frame. The reset happens in the frame that advanceFixed
  // runs below, so the fields have to be spoiled between the two calls.
  ASSERT_TRUE(rt().loadSceneNow(kFreeScene));
  level->DressTrue = true;
  level->minute = 7;
  level->Undressed = false;
  level->SwitchCount = 1;
  // Any live object will do here; the reference just must not be empty before the reset.
  level->TempChar = level->MainGrid;
  rt().advanceFixed();
  EXPECT_FALSE(level->DressTrue);
  EXPECT_EQ(level->minute, 1);
  EXPECT_EQ(level->second, 60);
  EXPECT_TRUE(level->Undressed);
  EXPECT_EQ(level->SwitchCount, 0);
  EXPECT_FALSE(level->TempChar);
  EXPECT_FALSE(game::GameManager::instance().SubmitIsTrue);
  EXPECT_TRUE(game::GameManager::instance().PopOnHandler);
  EXPECT_TRUE(level->isInvoking("DelayAdShow"));
}

// The state table as scenes and scripts read it: name and value at the level start.
TEST_F(LevelStartTest, EveryStateFieldStartsAtItsInitialValue) {
  // Fields are looked up by their name as text, so renaming one breaks this table even if the C++
  // code still compiles. Empty object references read as null.
  const std::pair<const char*, nlohmann::json> table[] = {
      {"DressTrue", false}, {"Toptrue", false}, {"Skirttrue", false}, {"NeclaceCheck", false},
      {"EaringCheck", false}, {"BracletCheck", false}, {"BagCheck", false}, {"ShoesCheck", false},
      {"CrownCheck", false}, {"GlassesCheck", false}, {"SkinCheck", false}, {"BlushCheck", false},
      {"LipsCheck", false}, {"EyeShadecheck", false}, {"Wigcheck", false}, {"DressGridCheck", true},
      {"Makeupcheck", false}, {"SwitchCount", 0}, {"BGcounter", 0}, {"DesrcriptionTrue", true},
      {"gameplaycount", 0}, {"TimeStart", false}, {"iconchangcounter", 0}, {"FortySecondBool", false},
      {"StaticAdCounter", 0}, {"StaticAdConterSubGrids", 0}, {"num", 0}, {"minute", 1}, {"second", 60},
      {"mb", true}, {"AlreadyGetTime", false}, {"TimesUpPanelShow", false}, {"oppotime", 0},
      {"Othercheck", false}, {"valurofrr", 0}, {"SubmitTrue", false}, {"Undressed", true}, {"GamePlay", true},
      {"GamePlayed", true}, {"Winner", false}, {"winingtrue", false}, {"moveno", 0}, {"MyDressScore", 0},
      {"MyMakeUpScore", 0}, {"MyJewlryScore", 0}, {"OtherDressScore", 0}, {"OtherMakeUpScore", 0},
      {"OtherJewlryScore", 0}, {"MyResults", 0.0}, {"OtherResult", 0.0}, {"MyStyleScoreValue", 0},
      {"OtherStyleScoreValue", 0}, {"Score1", 0}, {"StyleScore", 0}, {"countscoring", 0},
      {"TempChar", nullptr}, {"Tempcongo", nullptr}, {"NextLevel", ""}};
  DressUp& d = loadLevel(kFreeScene);
  for (const auto& [name, initial] : table) {
    const engine::FieldInfo* field = d.type().field(name);
    // A missing name stops the test, since the next line would dereference null. A wrong value is
    // only recorded, so one run reports all the differing fields.
    ASSERT_NE(field, nullptr) << name;
    EXPECT_EQ(field->get(d), initial) << name;
  }
}

TEST_F(LevelStartTest, TheStartedLevelIsCurrentUntilItsSceneIsGone) {
  // This scene holds a single menu object and no level, so after loading it nothing can take over
  // as the current level.
  rt().scenes().add("MainSelection", std::make_shared<engine::FunctionSceneSource>(
                                         [](engine::Scene& s, engine::Runtime&) { s.root().createChild("Menu"); }));
  DressUp& first = loadLevel(kFreeScene);
  EXPECT_EQ(DressUp::current(), &first);
  // From here on `first` belongs to a scene that has been replaced and must not be used any more.
  DressUp& second = loadLevel(kMultiScene);
  EXPECT_EQ(DressUp::current(), &second);
  ASSERT_TRUE(rt().loadSceneNow("MainSelection"));
  EXPECT_EQ(DressUp::current(), nullptr);
}

TEST_F(LevelStartTest, FreeModeDescriptionOpensThenClosesItselfOnScaledTime) {
  loadLevel(kFreeScene);
  EXPECT_TRUE(shown(level->DescriptionPanel));
  runUntil(0.7);
  EXPECT_FLOAT_EQ(descriptionContent().localScale().x, 0.95f);
  EXPECT_EQ(level->gameplaycount, 1);
  EXPECT_FALSE(shown(level->MainGrid));

  rt().clock().setTimeScale(0.5f);  // 1.5 s wait and 0.6 s closing now take twice the real time
  // This runs 3.9 real seconds, or 1.95 s of scaled time, and ends at about 2.65 s, just before
  // the panel hides at 2.7 s. The further 0.6 s below adds 0.3 s scaled and passes that point.
  rt().runSeconds(2 * (1.5 + 0.6) - 0.3);
  EXPECT_TRUE(shown(level->DescriptionPanel));
  rt().runSeconds(0.6);
  EXPECT_FALSE(shown(level->DescriptionPanel));
  EXPECT_FLOAT_EQ(descriptionContent().localScale().x, 0.0f);
  EXPECT_TRUE(shown(level->MainGrid));
  EXPECT_TRUE(shown(level->CoinsPanel));
  EXPECT_TRUE(shown(level->Homebtn));
  EXPECT_EQ(visibleScrollers(), std::vector<int>{0});
}

TEST_F(LevelStartTest, TheScheduledCloseStillRunsAfterAManualCloseAndStoppedRoutines) {
  loadLevel(kFreeScene);
  runUntil(1.0);
  level->DescriptionCross();  // the player closes it before it closes itself
  // The routines are stopped while the closing tween is still running. The panel is nevertheless
  // hidden at 1.7 s, so neither that tween nor the scheduled close may depend on a routine.
  level->stopAllRoutines();
  runUntil(1.7);
  EXPECT_FALSE(shown(level->DescriptionPanel));
  // A tab other than 0 is chosen so that the late close leaves a visible trace when it selects tab
  // 0 again.
  level->MainSelectionButton(3);
  ASSERT_EQ(visibleScrollers(), std::vector<int>{3});

  runUntil(3.0);  // self-close due at 2.1 s, its tween ends at 2.7 s
  EXPECT_FALSE(shown(level->DescriptionPanel));
  EXPECT_EQ(visibleScrollers(), std::vector<int>{0}) << "the scheduled close selects the tab again";
}

TEST_F(LevelStartTest, TheDescriptionClosesOnTheMakeUpTabWhenMakeUpIsShown) {
  loadLevel(kFreeScene);
  // The flag is changed after the level has started, which shows that the tab is chosen when the
  // description closes and not at the start.
  level->DressGridCheck = false;
  runUntil(3.0);
  EXPECT_EQ(visibleScrollers(), std::vector<int>{7});
}

TEST_F(LevelStartTest, MultiplayerDescriptionStaysOpenAndSignalsTheOpponentSearch) {
  loadLevel(kMultiScene);
  EXPECT_TRUE(level->DesrcriptionTrue);
  // Five seconds is well past the 2.7 s at which a free level would have hidden its description,
  // so the panel is staying open and not merely closing late.
  runUntil(5.0);
  EXPECT_TRUE(shown(level->DescriptionPanel));
  EXPECT_FALSE(level->DesrcriptionTrue);
  EXPECT_TRUE(level->TimeStart);
  EXPECT_TRUE(game::GameManager::instance().DescriptionBool);
  EXPECT_EQ(level->gameplaycount, 0);

  // In this mode the panel waits for an explicit close, which also clears TimeStart. One second is
  // enough for the closing tween to end.
  level->DescriptionCross();
  runUntil(6.0);
  EXPECT_FALSE(shown(level->DescriptionPanel));
  EXPECT_FALSE(level->TimeStart);
  EXPECT_EQ(visibleScrollers(), std::vector<int>{0});
}

TEST_F(LevelStartTest, PlayerNameIsDrawnOnceAndKeptAcrossMultiplayerLevels) {
  DressUp& first = loadLevel(kMultiScene);
  const std::string name = must(first.MyId).text();
  EXPECT_EQ(rt().prefs().getString(game::keys::MyId), name);
  bool fromFirstFifteen = false;
  // The whole name is compared, so Name0 to Name14 pass while a longer number such as Name15 does
  // not.
  for (int i = 0; i < 15; ++i) fromFirstFifteen |= name == "Name" + std::to_string(i);
  EXPECT_TRUE(fromFirstFifteen) << name;

  // Three reloads make a lucky match unlikely: if each load drew evenly from fifteen names, all
  // three would repeat the first one in only 1 of 3375 runs.
  for (int load = 0; load < 3; ++load) {
    DressUp& again = loadLevel(kMultiScene);
    EXPECT_EQ(must(again.MyId).text(), name);
  }
  EXPECT_EQ(rt().prefs().getString(game::keys::MyId), name);
}

TEST_F(LevelStartTest, AStoredPlayerNameIsShownAsItIs) {
  // The stored text is not of the drawn NameN form, so seeing it on the label proves that it was
  // read from the preferences.
  rt().prefs().setString(game::keys::MyId, "Zoe Stored");
  DressUp& d = loadLevel(kMultiScene);
  EXPECT_EQ(must(d.MyId).text(), "Zoe Stored");
}

TEST_F(LevelStartTest, FreeModeShowsNoPlayerName) {
  DressUp& d = loadLevel(kFreeScene);
  EXPECT_EQ(must(d.MyId).text(), "");
  EXPECT_FALSE(rt().prefs().hasKey(game::keys::MyId));
}

TEST_F(LevelStartTest, MultiplayerStartShowsTheLastChosenBackground) {
  // Counter 0 covers a game in which no background was chosen yet. It shows bag/0, a picture that
  // the changer's cycle from 1 to 12 does not reach.
  for (int counter : {0, 7}) {
    SCOPED_TRACE(counter);
    game::GameManager::instance().BgCounter = counter;
    DressUp& d = loadLevel(kMultiScene);
    const std::string expected = "bag/" + std::to_string(counter);
    EXPECT_EQ(spritePath(must(d.Bg).sprite()), expected);
    EXPECT_EQ(spritePath(firstChildImage(d.SubmittingPanel).sprite()), expected);
  }
}

TEST_F(LevelStartTest, HelpPanelOpensAndHidesWhenItsClosingTweenEnds) {
  DressUp& d = loadDressingLevel();
  d.SimpleDescriptionOpen();
  EXPECT_TRUE(shown(d.SimpleDescription));
  rt().runSeconds(0.7);
  EXPECT_FLOAT_EQ(content(d.SimpleDescription).localScale().x, 0.95f);
  d.SimpleDescriptionCross();
  // The closing takes about 0.6 s. The panel must still be visible after 0.4 s and hidden after
  // 0.7 s, which ties the hiding to the end of the tween and not to the button press.
  rt().runSeconds(0.4);
  EXPECT_TRUE(shown(d.SimpleDescription));
  rt().runSeconds(0.3);
  EXPECT_FALSE(shown(d.SimpleDescription));
}

TEST_F(LevelStartTest, CoinTextShowsTheStoredCoinsWithTwoDigitsEveryFrame) {
  DressUp& d = loadLevel(kFreeScene);
  const std::pair<int, const char*> cases[] = {{5, "05"}, {123, "123"}, {-5, "-05"}};
  for (const auto& [coins, text] : cases) {
    // The preference is written directly, with no call to the level, so one frame has to be enough
    // for the label to pick it up.
    rt().prefs().setInt(game::keys::TotalCoins, coins);
    rt().advanceFixed();
    EXPECT_EQ(must(d.CoinsAre).text(), text);
  }
}

TEST(TwoDigits, FormatsWithAtLeastTwoDigits) {
  struct Case {
    int value;
    const char* text;
  };
  // The minus sign does not count as a digit, so -5 gives -05. The smallest int is included
  // because its positive counterpart does not fit in an int, which would break a formatter that
  // simply negates; it is written as a subtraction for the same reason.
  const Case cases[] = {{0, "00"},     {5, "05"},    {9, "09"},           {10, "10"},
                        {123, "123"},  {-5, "-05"},  {-10, "-10"},        {2147483647, "2147483647"},
                        {-2147483647 - 1, "-2147483648"}};
  for (const Case& c : cases) EXPECT_EQ(game::twoDigits(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace level_test
