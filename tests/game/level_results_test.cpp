// Free-mode rating, the style rank and the coins of both modes, in the shipped scenes.
#include <set>

#include "engine/ui/ui_image.h"
#include "engine/ui/button.h"
#include "game/level/style_rank.h"
#include "game/state/keys.h"
#include "shipped_level_fixture.h"

namespace shipped_level {
namespace {

using game::DressUp;
namespace keys = game::keys;

TEST(StyleRankTest, TitlesOfTheRatedWins) {
  const std::pair<int, const char*> table[] = {{1, "Immature"}, {2, "Young"}, {3, "Mature"}, {4, "Adult"},
                                               {5, "Skilled"},  {6, "Expert"}, {7, "Master"}};
  for (const auto& [wins, title] : table) EXPECT_EQ(game::styleRankTitle(wins), title) << wins;
  for (int wins : {0, 8, 9, -1}) EXPECT_FALSE(game::styleRankTitle(wins).has_value()) << wins;
}

class ResultsTest : public ShippedLevelTest {
 protected:
  // Confirms and finishes the look as the buttons do, and runs until the rating.
  void rate(DressUp& d) {
    d.OkBtnClickCameraOn();
    seconds(0.5);
    d.DoneBtn();
    seconds(1.5);
  }
};

TEST_F(ResultsTest, AFreeWinPaysCoinsStyleScoreAndRank) {
  std::set<int> coins;
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    makeRuntime(seed);
    DressUp& d = load(kFree);
    seconds(3);
    d.DressChange(3);
    rate(d);
    ASSERT_TRUE(shown(d.Congo_));
    const int paid = pref(keys::TotalCoins);
    coins.insert(paid);
    EXPECT_EQ(paid % 3, 0);
    EXPECT_GE(paid, 54);
    EXPECT_LE(paid, 87);
    EXPECT_EQ(pref(keys::EarnedCoins), paid);
    EXPECT_GE(d.StyleScore, 4) << "a dress without jewellery";
    EXPECT_LE(d.StyleScore, 6);
    EXPECT_EQ(pref(keys::TotalFreeModeRatings), d.StyleScore);
    EXPECT_EQ(pref(keys::HighSchoolDressLevelPlayed), 1);
    EXPECT_EQ(rt().prefs().getString(keys::Tagname), "Immature");
    EXPECT_EQ(pref(keys::MultiplayerUnlocked), 1);
    EXPECT_EQ(pref(keys::PopUpTrue), 1);
    EXPECT_EQ(pref(keys::LevelPlayed), 1);
    EXPECT_EQ(pref("HighSchoolDressEvent"), 1) << "the look's confirmation unlocks the next event";
    EXPECT_EQ(text(d.EarningCoins), std::to_string(paid));
  }
  EXPECT_GT(coins.size(), 5u);
}

TEST_F(ResultsTest, JewelleryAndMakeUpScoreEightOrNineAndRanksClimbToMaster) {
  DressUp* d = nullptr;
  for (int win = 1; win <= 9; ++win) {
    d = &load(kFree);
    seconds(3);
    d->TopChange(1);
    d->NecklaceChange(1);
    d->LipsStickChange(1);
    rate(*d);
    EXPECT_TRUE(d->StyleScore == 8 || d->StyleScore == 9);
    EXPECT_EQ(pref(keys::PopUpTrue), win == 1 ? 1 : 0);
    EXPECT_EQ(rt().prefs().getString(keys::Tagname), game::styleRankTitle(std::min(win, 7)).value());
  }
  EXPECT_EQ(pref(keys::HighSchoolDressLevelPlayed), 9);
}

// The second rated win replaces the stored best free score even when lower; every
// other keeps the larger.
TEST_F(ResultsTest, TheBestFreeScoreRuleOverFourWins) {
  struct Win {
    bool jewellery;  // with a necklace and a lipstick: 8 or 9, else 4 to 6
    bool storesThis;
  };
  int best = 0;
  for (const Win& w : {Win{true, true}, Win{false, true}, Win{true, false}, Win{false, false}}) {
    DressUp& d = load(kFree);
    seconds(3);
    d.DressChange(2);
    if (w.jewellery) {
      d.NecklaceChange(1);
      d.LipsStickChange(1);
    }
    rate(d);
    ASSERT_TRUE(shown(d.Congo_));
    best = w.storesThis ? d.StyleScore : std::max(best, d.StyleScore);
    EXPECT_EQ(pref(keys::HighSchoolDressScore), best);
    EXPECT_EQ(text(d.StyleScoreTxt), std::to_string(d.StyleScore)) << "the label shows this look's score";
  }
}

// An unrated scene always fails; a failure pays 10 to 17 into EarnedCoins only, and
// a later win in the same level pays that same amount.
TEST_F(ResultsTest, AFailureThenAWinPaysTheAmountDrawnAtTheFailure) {
  DressUp& event = load("HighSchoolDressEvent");
  seconds(3);
  event.DressChange(1);
  rate(event);
  EXPECT_TRUE(shown(event.FailedPanel_));
  EXPECT_EQ(pref(keys::TotalCoins), 0);
  EXPECT_GE(pref(keys::EarnedCoins), 10);
  EXPECT_LE(pref(keys::EarnedCoins), 17);

  DressUp& d = load(kFree);
  seconds(3);
  rate(d);  // undressed
  ASSERT_TRUE(shown(d.FailedPanel_));
  const int drawn = d.Score1;
  d.OkaybtnOfFailed();
  EXPECT_TRUE(shown(d.MainGrid));
  d.DressChange(5);
  rate(d);
  ASSERT_TRUE(shown(d.Congo_));
  EXPECT_EQ(d.Score1, drawn);
  EXPECT_EQ(pref(keys::TotalCoins), drawn);
}

// The rating's zoom-out lowers and shrinks her; "Try again" puts her back where she
// stood before it, in the dress view and in the make-up view's face zoom.
TEST_F(ResultsTest, TryAgainPutsHerBackWhereSheStood) {
  for (const bool makeUp : {false, true}) {
    SCOPED_TRACE(makeUp ? "make-up view" : "dress view");
    DressUp& d = load(kFree);
    seconds(3);
    if (makeUp) d.AccessoriesBtnClicked();
    seconds(1);
    engine::SceneObject& figure = *d.character.get();
    const engine::Vec3 pos = figure.localPosition(), scale = figure.localScale();
    rate(d);  // undressed: the failure panel
    ASSERT_TRUE(shown(d.FailedPanel_));
    ASSERT_NE(figure.localScale().x, scale.x) << "the rating no longer zooms her out";
    d.OkaybtnOfFailed();
    seconds(1);
    EXPECT_NEAR(figure.localPosition().x, pos.x, 1e-3f);
    EXPECT_NEAR(figure.localPosition().y, pos.y, 1e-3f);
    EXPECT_NEAR(figure.localScale().x, scale.x, 1e-4f);
    EXPECT_NEAR(figure.localScale().y, scale.y, 1e-4f);
  }
}

TEST_F(ResultsTest, AnEventWithoutANextLevelStoresNoUnlock) {
  DressUp& d = load("FashionWeekEvent");
  ASSERT_TRUE(d.NextLevel.empty());
  d.OkBtnClickCameraOn();
  EXPECT_FALSE(rt().prefs().hasKey(""));
}

// The challenge result pays 45 to 87 coins (a multiple of 3) won or lost; only a
// win counts in TotalWins and TotalRatings.
TEST_F(ResultsTest, TheChallengeResultPaysWonOrLost) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    DressUp& d = load(kMulti);
    const int before = pref(keys::TotalCoins), winsBefore = pref(keys::TotalWins);
    d.winingtrue = won;
    d.MyStyleScoreValue = won ? 8 : 5;
    d.NextbtnClicked();
    const int paid = pref(keys::TotalCoins) - before;
    EXPECT_EQ(paid % 3, 0);
    EXPECT_GE(paid, 45);
    EXPECT_LE(paid, 87);
    EXPECT_EQ(pref(keys::TotalWins) - winsBefore, won ? 1 : 0);
    EXPECT_TRUE(shown(d.Congo_));
    EXPECT_FALSE(shown(d.SubmittingPanel));
    EXPECT_EQ(text(d.StyleScoreTxt), won ? "8" : "5");
    ASSERT_NE(d.Tempcongo.get(), nullptr);
  }
  EXPECT_EQ(pref(keys::TotalRatings), 8);
}

TEST_F(ResultsTest, TheDoubleRewardButtonIsUsedOnce) {
  DressUp& d = load(kFree);
  engine::Button* button = d.DoubleRewardBtn.get();
  ASSERT_NE(button, nullptr);
  d.SetDoubleRewardBtnFalse();
  EXPECT_FALSE(button->interactable);
}

}  // namespace
}  // namespace shipped_level
