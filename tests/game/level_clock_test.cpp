// The challenge level's rival search, its two clocks, the time-up and the extra time,
// played in the shipped scene.
#include <map>
#include <set>

#include "engine/ui/ui_image.h"
#include "game/state/keys.h"
#include "shipped_level_fixture.h"

namespace shipped_level {
namespace {

using game::DressUp;

constexpr int kSecond = kFramesPerSecond;

// The rival is picked 0.9 s after the search starts; the eight names before it
// flash at 0.1 s each.
TEST_F(ShippedLevelTest, RivalSearchFlashesEightNamesAndPicksTheRivalAfterNineTenths) {
  DressUp& d = load(kMulti);
  d.DesrcriptionTrue = false;  // the description's own opening then starts no search
  frames(1);
  d.CallIconCouroutin();
  for (int step = 1; step <= 8; ++step) {
    frames(6);
    EXPECT_EQ(text(d.Id), d.Id_Array[static_cast<std::size_t>(step - 1)]) << "step " << step;
  }
  EXPECT_FALSE(shown(d.Startbtn)) << "one frame before the pick is due";
  EXPECT_TRUE(shown("Level/Canvas/Panels/DescriptionPanel/Content/Versus/Connecting/Searching"));
  frames(6);
  EXPECT_TRUE(shown(d.Startbtn));
  EXPECT_TRUE(shown(d.SceneOtherIcon.get() ? &d.SceneOtherIcon.get()->object() : nullptr));
  EXPECT_TRUE(shown("Level/Canvas/Panels/DescriptionPanel/Content/Versus/Connecting/Found"));
  EXPECT_FALSE(shown("Level/Canvas/Panels/DescriptionPanel/Content/Versus/Connecting/Searching"));
  EXPECT_FALSE(shown("Level/Canvas/Panels/DescriptionPanel/Content/Versus/Connecting/Idle"));
  const std::size_t rival = static_cast<std::size_t>(d.valurofrr);
  ASSERT_LT(rival, 14u);
  EXPECT_EQ(text(d.Id), d.Id_Array[rival]);
  const engine::UiImage* otherIcon = d.SceneOtherIcon.get();
  const engine::UiImage* flagIcon = d.SceneFlagIcon.get();
  ASSERT_TRUE(otherIcon && flagIcon);
  EXPECT_EQ(otherIcon->sprite(), d.Icon_ArrayRound[rival]);
  EXPECT_EQ(flagIcon->sprite(), d.CountryIcon_Array[rival]);
}

// Without a submission: 01:60 ... 01:00, 00:60 ... 00:00, and the time is up one
// second later, 122 s after the clocks started, with "00" and "00" on the clock.
TEST_F(ShippedLevelTest, TheCountdownRunsOut122SecondsAfterTheClocksStart) {
  startClocks();
  DressUp& l = level();
  struct Shown {
    int at;
    const char* min;
    const char* sec;
  };
  int elapsed = 0;
  for (const Shown& s : {Shown{1, "01", "59"}, Shown{60, "01", "00"}, Shown{61, "00", "60"}, Shown{121, "00", "00"}}) {
    frames(s.at * kSecond - elapsed);
    elapsed = s.at * kSecond;
    EXPECT_EQ(text(l.Min), s.min) << "after " << s.at << " s";
    EXPECT_EQ(text(l.sec), s.sec) << "after " << s.at << " s";
  }
  frames(122 * kSecond - 1 - elapsed);
  EXPECT_FALSE(shown(l.TimesUpPanel_)) << "one frame before the time is up";
  frames(1);
  EXPECT_TRUE(shown(l.TimesUpPanel_));
  EXPECT_TRUE(logged("Times Upppppppp"));
  EXPECT_EQ(text(l.Min), "00");
  EXPECT_EQ(text(l.sec), "00");
  EXPECT_EQ(text(l.WaitMin), "00");
  EXPECT_FALSE(l.mb);
}

// The rival needs 40 to 59 s; one second after its time reaches 0 the badge shows
// the ready mark and the waiting panel its tick.
TEST_F(ShippedLevelTest, TheRivalIsReadyAfterItsHiddenTime) {
  std::set<int> times;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    makeRuntime(seed);
    startClocks();
    times.insert(level().oppotime);
  }
  EXPECT_GE(*times.begin(), 40);
  EXPECT_LE(*times.rbegin(), 59);
  EXPECT_GT(times.size(), 10u);

  DressUp& d = level();
  const int needed = d.oppotime;
  engine::SceneObject& readyMark = object("Level/Canvas/Hud/SceneOtherIcon/ReadyMark");
  frames((needed + 1) * kSecond - 1);
  EXPECT_FALSE(d.Othercheck) << "one frame before the rival is ready";
  EXPECT_FALSE(readyMark.activeSelf());
  frames(1);
  EXPECT_TRUE(d.Othercheck);
  EXPECT_TRUE(readyMark.activeSelf());
  EXPECT_FALSE(d.LoadingAnim.get()->activeSelf());
  EXPECT_TRUE(d.WaitTick.get()->activeSelf());
}

// 20 more seconds for 300 coins: exactly 300 leaves 0; an unsubmitted look then
// reopens the times-up panel 20 s later.
TEST_F(ShippedLevelTest, ExtraTimeForExactly300CoinsThenTimesUpOfMore) {
  startClocks();
  DressUp& d = level();
  const int upAfter = runUntil([&] { return shown(d.TimesUpPanel_); });
  ASSERT_EQ(upAfter, 122 * kSecond);
  rt().prefs().setInt(game::keys::TotalCoins, 300);
  d.GetMoreTimes();
  EXPECT_EQ(pref(game::keys::TotalCoins), 0);
  EXPECT_FALSE(shown(d.TimesUpPanel_));
  EXPECT_TRUE(d.AlreadyGetTime);
  frames(1);
  EXPECT_EQ(text(d.Min), "00");
  EXPECT_EQ(text(d.sec), "20");
  frames(21 * kSecond - 2);
  EXPECT_FALSE(shown(d.TimesUpPanel_)) << "one frame before the extra time ends";
  EXPECT_FALSE(logged("Times Up of More"));
  frames(1);
  EXPECT_TRUE(shown(d.TimesUpPanel_));
  EXPECT_TRUE(logged("Times Up of More"));
}

TEST_F(ShippedLevelTest, ExtraTimeWithoutEnoughCoinsChangesNothing) {
  startClocks();
  DressUp& d = level();
  frames(122 * kSecond);
  rt().prefs().setInt(game::keys::TotalCoins, 299);
  d.GetMoreTimes();
  frames(1);
  EXPECT_EQ(pref(game::keys::TotalCoins), 299);
  EXPECT_TRUE(shown(d.TimesUpPanel_));
  EXPECT_FALSE(d.AlreadyGetTime);
}

// Three counted item changes two seconds before the end start the advert break's
// countdown; the time-up stops the level's routines and takes the countdown's
// full-screen overlay with it, so the times-up panel is not covered. No advert is
// asked for and the pacing stays as the third change left it.
TEST_F(ShippedLevelTest, TheTimeUpEndsTheAdvertCountdownWithItsOverlay) {
  startClocks();
  DressUp& d = level();
  frames(120 * kSecond);
  ASSERT_TRUE(d.FortySecondBool);
  for (int item : {1, 2, 3}) d.DressChange(item);
  frames(1);
  ASSERT_TRUE(shown(d.loadIngTextBg)) << "the countdown is on";
  ASSERT_EQ(text(d.loadingAdText), "Loading Ad in 3");
  runUntil([&] { return shown(d.TimesUpPanel_); });
  EXPECT_FALSE(shown(d.loadIngTextBg));
  EXPECT_FALSE(object("Level/Canvas/Panels/loadIngTextBg/loadingAdText").activeSelf());
  frames(5 * kSecond);
  EXPECT_FALSE(shown(d.loadIngTextBg)) << "nothing brings the overlay back";
  EXPECT_EQ(d.num, 0);
  EXPECT_FALSE(logged("30Sec_InGame_Ad"));
  EXPECT_EQ(d.StaticAdConterSubGrids, 0);
  EXPECT_FALSE(d.FortySecondBool);
}

// The rival never gets the last two items of a list (five for necklaces and
// earrings) nor any crown but the first three; every other item comes up.
TEST_F(ShippedLevelTest, TheRivalIsDressedFromAllButTheExcludedItems) {
  DressUp& d = load(kMulti);
  struct Layer {
    const char* name;
    const DressUp::ImageRef* layer;
    const DressUp::SpriteList* list;
    std::size_t excluded;  // from the end; SIZE_MAX: only the first three
  };
  const Layer layers[] = {{"dress", &d.OtherDress, &d.TopAssign, 2},        {"shoes", &d.OtherShoes, &d.ShoesAssign, 2},
                          {"glasses", &d.OtherGlasses, &d.GlassesAssign, 2}, {"necklace", &d.OtherNeclace, &d.NeclaceAssign, 5},
                          {"earrings", &d.OtherEarings, &d.EaringAssign, 5},  {"bracelet", &d.OtherBraclet, &d.BracletAssign, 2},
                          {"crown", &d.OtherCrown, &d.CrownAssign, SIZE_MAX}, {"bag", &d.OtherBag, &d.BagsAssign, 2},
                          {"skin", &d.OtherSkinTone, &d.SkinToneAssign, 2},   {"blush", &d.OtherBlushOn, &d.BlushAssign, 2},
                          {"eyes", &d.OtherEyeShade, &d.EyeshadeAssign, 2},   {"lips", &d.OtherLips, &d.LipsAssign, 2},
                          {"hair", &d.OtherWigs, &d.HairsAssign, 2}};
  std::map<std::string, std::set<const engine::Sprite*>> given;
  for (int i = 0; i < 600; ++i) {
    d.OtherCharacterGettingReady();
    for (const Layer& l : layers) {
      const engine::UiImage* image = l.layer->get();
      ASSERT_NE(image, nullptr) << l.name;
      given[l.name].insert(image->sprite());
    }
  }
  EXPECT_TRUE(d.OtherCharacter.get()->activeSelf());
  for (const Layer& l : layers) {
    SCOPED_TRACE(l.name);
    const std::size_t allowed = l.excluded == SIZE_MAX ? 3 : l.list->size() - l.excluded;
    const std::set<const engine::Sprite*> expected(l.list->begin(), l.list->begin() + static_cast<std::ptrdiff_t>(allowed));
    EXPECT_EQ(given[l.name], expected);
  }
}

// Closing the description while it is still opening: the opening's completion still
// runs, so the clocks start (challenge) and the self-close is counted (free).
TEST_F(ShippedLevelTest, AnEarlyCloseOfTheDescriptionKeepsTheOpeningsWork) {
  DressUp& multi = load(kMulti);
  seconds(0.3);
  multi.DescriptionCross();
  seconds(1.0);
  EXPECT_FALSE(multi.DesrcriptionTrue);
  EXPECT_FALSE(multi.TimeStart) << "set by the opening, then used by the close";
  EXPECT_GT(multi.oppotime, 0) << "the clocks started";
  EXPECT_FALSE(shown(multi.DescriptionPanel));
  seconds(1.0);
  EXPECT_EQ(multi.second, 59);

  DressUp& free = load(kFree);
  seconds(0.3);
  free.DescriptionCross();
  seconds(0.5);
  EXPECT_EQ(free.gameplaycount, 1);
  EXPECT_TRUE(free.isInvoking("DescriptionCross")) << "the self-close is still scheduled";
  seconds(2.5);
  EXPECT_FALSE(shown(free.DescriptionPanel));
  EXPECT_TRUE(shown(free.MainGrid));
}

}  // namespace
}  // namespace shipped_level
