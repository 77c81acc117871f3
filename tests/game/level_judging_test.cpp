// Submitting a challenge look and the three judged stages, in the shipped scenes.
#include <functional>
#include <set>
#include <utility>

#include "engine/ui/ui_image.h"
#include "game/state/keys.h"
#include "shipped_level_fixture.h"

namespace shipped_level {
namespace {

using game::DressUp;

void wearEverything(DressUp& d) {
  d.Toptrue = d.ShoesCheck = d.NeclaceCheck = d.BracletCheck = d.EaringCheck = d.BagCheck = d.CrownCheck = d.GlassesCheck =
      d.SkinCheck = d.BlushCheck = d.LipsCheck = d.EyeShadecheck = d.Wigcheck = true;
}

// How often ScoringChecking makes the player the winner over `draws` judgings.
int winsOver(DressUp& d, int draws) {
  int wins = 0;
  for (int i = 0; i < draws; ++i) {
    d.GamePlay = true;
    d.Winner = false;
    d.ScoringChecking();
    wins += d.Winner ? 1 : 0;
  }
  return wins;
}

TEST_F(ShippedLevelTest, TheWinnerIsDecidedByTheLook) {
  struct Case {
    const char* look;
    void (*dress)(DressUp&);
    bool sure;
  };
  const Case cases[] = {
      {"a dress alone", [](DressUp& d) { d.DressTrue = true; }, true},
      {"a top with every accessory and make-up", [](DressUp& d) { wearEverything(d); }, true},
      {"a top missing the lipstick", [](DressUp& d) { wearEverything(d); d.LipsCheck = false; }, false},
      {"a frock or top alone", [](DressUp& d) { d.Toptrue = true; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    DressUp& d = load(kMulti);
    c.dress(d);
    const int wins = winsOver(d, 900);
    if (c.sure) {
      EXPECT_EQ(wins, 900);
    } else {
      EXPECT_NEAR(wins, 700, 70) << "7 wins in 9";
    }
    EXPECT_EQ(pref(game::keys::MultiLevelPlayed), 900 * static_cast<int>(&c - cases + 1)) << "every judging counts";
  }
}

// During the one second in which `second` is 0 the time counts as up: a dressed look
// is judged at once, without waiting for the rival.
TEST_F(ShippedLevelTest, ASubmissionWhileSecondIsZeroIsJudgedAtOnce) {
  startClocks();
  DressUp& d = level();
  d.DressChange(2);
  d.second = 0;
  ASSERT_GT(d.oppotime, 6);
  d.Submitbtnclick();
  EXPECT_FALSE(shown(d.WantToSubmitPanelBeforeTime));
  EXPECT_FALSE(shown(d.PanelForWait));
  EXPECT_FALSE(d.GamePlayed) << "the stages have begun";
  EXPECT_EQ(d.moveno, 1);
  EXPECT_TRUE(shown(d.SubmittingPanel));
}

TEST_F(ShippedLevelTest, AnUndressedSubmissionIsRefused) {
  startClocks();
  DressUp& d = level();
  d.Submitbtnclick();
  EXPECT_TRUE(shown(d.UndressedPanel));
  EXPECT_FALSE(shown(d.SubmittingPanel));
  EXPECT_FALSE(shown(d.MainGrid));
  EXPECT_TRUE(d.Undressed);
  EXPECT_TRUE(d.GamePlayed);
}

// An early submission cuts the rival's time to 3 to 5 s; the judging starts in the
// frame the rival's time reaches 0.
TEST_F(ShippedLevelTest, AnEarlySubmissionWaitsForTheRivalCutTo3To5Seconds) {
  startClocks();
  DressUp& d = level();
  d.DressChange(1);
  d.Submitbtnclick();
  ASSERT_TRUE(shown(d.WantToSubmitPanelBeforeTime));
  d.SubmitPanelActive();
  EXPECT_TRUE(shown(d.PanelForWait));
  EXPECT_TRUE(logged("time is remaining so wait "));
  EXPECT_GE(d.oppotime, 3);
  EXPECT_LE(d.oppotime, 5);
  ASSERT_NE(d.TempChar.get(), nullptr);
  EXPECT_EQ(d.TempChar.get()->parent(), d.SubmittingPanel.get()->child(1));
  const int frames = runUntil([&] { return d.oppotime == 0; });
  EXPECT_FALSE(d.GamePlayed) << "judged in the frame the rival caught up (" << frames << " frames)";
  EXPECT_FALSE(shown(d.PanelForWait));
  EXPECT_TRUE(logged("Call Charcter To Compare"));
}

// Totals of the main challenge level: the second result replaces the stored best
// score even when lower; from the third on the stored value is the larger.
TEST_F(ShippedLevelTest, TheBestChallengeScoreRuleOverThreeResults) {
  struct Result {
    int stage;  // every stage score of the player
    int stored;
  };
  for (const Result& r : {Result{9, 9}, Result{6, 6}, Result{8, 8}}) {
    DressUp& d = load(kMulti);
    d.MyDressScore = d.MyMakeUpScore = d.MyJewlryScore = r.stage;
    d.ScoringAddingAfterSubmission();
    EXPECT_EQ(d.MyStyleScoreValue, r.stage);
    EXPECT_EQ(pref(game::keys::MultiInternationalCelebrityScore), r.stored);
  }
  EXPECT_EQ(pref(game::keys::MultiHighSchoolPlayed), 3);
}

// Another challenge scene judges without storing anything and, without WinningCheck,
// the player loses every stage.
TEST_F(ShippedLevelTest, AnotherChallengeSceneStoresNothingAndThePlayerLoses) {
  DressUp& d = load("Multi-BeachEvent");
  d.DressChange(1);
  d.Undressed = false;
  d.SubmittedPanelFunction();
  d.DressScore();
  d.MakeUpScore();
  d.JewllaryScore();
  d.ScoringAddingAfterSubmission();
  EXPECT_FALSE(d.winingtrue);
  EXPECT_FALSE(d.OtherCharacter.get()->activeSelf()) << "the rival is only dressed in the main challenge level";
  for (int score : {d.MyDressScore, d.MyMakeUpScore, d.MyJewlryScore}) EXPECT_TRUE(score == 5 || score == 6);
  for (const char* key : {"MultiLevelPlayed", "Multi-HighSchoolPlayed", "Multi-International CelebrityScore"})
    EXPECT_FALSE(rt().prefs().hasKey(key)) << key;
}

// The possible style scores: winner 8 or 9 against 6, loser 5 or 6 against 8 or 9.
TEST_F(ShippedLevelTest, ThePossibleStyleScores) {
  DressUp& d = load(kMulti);
  std::set<std::pair<int, int>> seen[2];
  for (int i = 0; i < 2000; ++i) {
    const bool winner = i % 2 == 0;
    d.Winner = winner;
    d.DressScore();
    d.MakeUpScore();
    d.JewllaryScore();
    d.ScoringAddingAfterSubmission();
    seen[winner ? 1 : 0].insert({d.MyStyleScoreValue, d.OtherStyleScoreValue});
  }
  EXPECT_EQ(seen[1], (std::set<std::pair<int, int>>{{8, 6}, {9, 6}}));
  EXPECT_EQ(seen[0], (std::set<std::pair<int, int>>{{5, 8}, {5, 9}, {6, 8}, {6, 9}}));
}

}  // namespace
}  // namespace shipped_level

namespace shipped_level {
namespace {

// One stage, from the judging: the tag slides 0.7 s, the board shows 1.2 s later
// and flips 0.5 s, the scores show at the end of the flip, the board goes 1.5 s
// later and the next stage starts 1 s after that.
TEST_F(ShippedLevelTest, AStageKeepsItsTimings) {
  DressUp& d = load(kMulti);
  d.DressChange(1);
  d.Undressed = false;
  object("Level/Canvas/Panels/SubmittingPanel").setActive(true);
  d.SubmittedPanelFunction();
  ASSERT_EQ(d.moveno, 1);
  struct Moment {
    const char* what;
    int frame;  // after the judging began
    std::function<bool()> reached;
  };
  const Moment moments[] = {
      {"board shown", 114, [&] { return shown(d.Board); }},
      {"scores shown", 144, [&] { return d.MyDressScore != 0; }},
      {"board gone", 234, [&] { return !shown(d.Board); }},
      {"next stage", 294, [&] { return d.moveno == 2; }},
  };
  int at = 0;
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    frames(m.frame - 1 - at);
    EXPECT_FALSE(m.reached()) << "one frame before";
    frames(1);
    EXPECT_TRUE(m.reached());
    at = m.frame;
  }
}

}  // namespace
}  // namespace shipped_level

namespace shipped_level {
namespace {

// After the time is up: an undressed look fails once the times-up panel has been
// shown, a dressed one is judged; every submission adds one more clone.
TEST_F(ShippedLevelTest, SubmissionsAfterTheTimeIsUp) {
  startClocks();
  DressUp& d = level();
  runUntil([&] { return shown(d.TimesUpPanel_); });
  frames(1);
  ASSERT_TRUE(d.TimesUpPanelShow);
  engine::SceneObject* holder = d.SubmittingPanel.get()->child(1);
  ASSERT_NE(holder, nullptr);
  d.SubmitPanelActive();
  EXPECT_TRUE(shown(d.FailedPopUpAfterTime));
  EXPECT_FALSE(shown(d.SubmittingPanel));
  EXPECT_TRUE(d.GamePlayed) << "nothing judged";
  EXPECT_EQ(holder->childCount(), 1u);

  d.DressChange(4);
  d.SubmitPanelActive();
  EXPECT_FALSE(d.GamePlayed) << "judged at once";
  EXPECT_EQ(holder->childCount(), 2u);
  EXPECT_EQ(d.TempChar.get(), holder->child(1)) << "the newest clone is the one the judging moves";
}

}  // namespace
}  // namespace shipped_level

namespace shipped_level {
namespace {

// The sprites of the emojis on the emoji layer (the inactive template excluded).
std::vector<std::string> emojiSprites(engine::SceneObject& layer) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < layer.childCount(); ++i) {
    engine::SceneObject* e = layer.child(i);
    auto* image = e && e->activeSelf() ? e->get<engine::UiImage>() : nullptr;
    if (image && image->sprite()) out.push_back(image->sprite()->path());
  }
  return out;
}

TEST_F(ShippedLevelTest, ARefusalSighsAndAWinCheers) {
  startClocks();
  DressUp& d = level();
  engine::SceneObject& layer = object("Level/Canvas/EmojiLayer");
  d.Submitbtnclick();  // undressed
  frames(2);
  std::vector<std::string> sprites = emojiSprites(layer);
  ASSERT_FALSE(sprites.empty());
  EXPECT_NE(sprites.back().find("emoji/sad/"), std::string::npos) << sprites.back();

  d.Winner = true;
  d.ScoringAddingAfterSubmission();
  frames(2);
  sprites = emojiSprites(layer);
  ASSERT_FALSE(sprites.empty());
  EXPECT_NE(sprites.back().find("emoji/happy/"), std::string::npos) << sprites.back();
}

}  // namespace
}  // namespace shipped_level
