// Interstitial pacing on the play clock, rewarded adverts and their fall-backs, and
// when rewards are paid.
#include <gtest/gtest.h>

#include <functional>

#include "ads_fixture.h"

namespace ads_test {
namespace {

// Starts each test with the networks running and adverts loaded under the default fill. Tests that
// need another fill use FallbackTest, which leaves the launch to the test.
class PacingTest : public AdsFixture {
 protected:
  void SetUp() override {
    launch("ads-pacing");
    startNetworks();
  }
  std::function<void()> payReward() {
    return [this] { ++rewards; };
  }
  bool adUp() { return svc().screen().up; }
  int rewards = 0;
};

TEST_F(PacingTest, PacedRequestsShowOnlyAfterTheIntervalStrictly) {
  // NextInterstitialDelay 10, an interstitial always loaded; the clock offset by 10 s
  // of start-up: requests at 3, 8, 13, 13.5 and 14 show at 3 and 13.5 only.
  ASSERT_EQ(services::AdsRemoteSettings::Instance(*rt).NextInterstitialDelay, 10);
  // The show at 13 moves the timer to 23. Requests at 18 and at exactly 23 are refused, because
  // the clock must be past the timer; 23.5 shows and moves it to 33.5, so 24 is refused.
  const struct {
    float at;
    bool shows;
  } cases[] = {{13, true}, {18, false}, {23, false}, {23.5f, true}, {24, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    runToClock(c.at);
    // Where an advert should show, one must be loaded, so that a failure points to the pacing and
    // not to an empty network.
    ASSERT_TRUE(ads->HasInterstitial() || !c.shows);
    ads->ShowInterstitial("LevelComplete");
    EXPECT_EQ(adUp(), c.shows);
    if (c.shows) {
      // The timer is a moment on the play clock, not a countdown: shown at 13, it reads 23.
      EXPECT_FLOAT_EQ(ads->InterstitialTimer, c.at + 10);
      // The play clock stands still behind an advert, so without this close the next runToClock
      // would loop forever.
      closeAd();
    }
  }
}

// Every full-screen advert covers the app from the moment it shows until it is
// closed; the play clock that paces interstitials stands still behind it.
TEST_F(PacingTest, EveryFullScreenAdvertCoversTheAppUntilItCloses) {
  const struct {
    const char* what;
    std::function<void()> show;
    AdFormat format;
  } cases[] = {
      {"interstitial", [this] { ads->ShowInterstitial_Static("MainSelection_Ad"); }, AdFormat::Interstitial},
      {"rewarded", [this] { ads->ShowRewarded(payReward(), "SubGrid_ItemUnlock"); }, AdFormat::Rewarded},
      {"app open", [this] { ads->ShowAppOpen(); }, AdFormat::AppOpen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Twelve seconds exceed the ten-second delay, so neither the interstitial of this case nor the
    // one before it can be held back by pacing.
    runSeconds(12);  // past the pacing, and the next advert has loaded
    EXPECT_FALSE(rt->covered());
    c.show();
    ASSERT_TRUE(adUp());
    EXPECT_EQ(svc().screen().format, c.format);
    EXPECT_TRUE(rt->covered());
    const float before = clock();
    runSeconds(3);
    EXPECT_EQ(clock(), before);
    closeAd();
    EXPECT_FALSE(rt->covered());
  }
}

TEST_F(PacingTest, ARewardedAdvertHoldsTheNextPacedInterstitialBack) {
  runToClock(100);
  // The advert at 100 holds paced interstitials back for ten seconds, so the request at 105 is
  // refused and the one at 110.5 is past the limit.
  ads->ShowRewarded(payReward(), "SubGrid_ItemUnlock");
  ASSERT_TRUE(adUp());
  EXPECT_EQ(svc().screen().format, AdFormat::Rewarded);
  ASSERT_TRUE(svc().finishFullScreen());
  closeAd();
  EXPECT_EQ(rewards, 1);
  runToClock(105);
  ads->ShowInterstitial("LevelExit_Ad");
  EXPECT_FALSE(adUp());
  runToClock(110.5f);
  ads->ShowInterstitial("LevelExit_Ad");
  EXPECT_TRUE(adUp());
  EXPECT_EQ(svc().PlacementName, "LevelExit_Ad");
}

TEST_F(PacingTest, RewardIsPaidOnlyWhenWatchedToTheEndAndNeverInsideTheCall) {
  ads->ShowRewarded(payReward(), "SubGrid_ItemUnlock");
  ASSERT_TRUE(adUp());
  // InterstitialType tells how the advert was asked for, not what is on screen: a rewarded request
  // reads RewardedInt even when a real rewarded advert shows.
  EXPECT_EQ(ads->InterstitialType(), AdFormat::RewardedInt);
  runSeconds(2);
  closeAd();  // closed early
  EXPECT_EQ(rewards, 0);
  EXPECT_TRUE(static_cast<bool>(ads->OnRewardComplete)) << "the callback stays pending";

  runSeconds(1);  // MAX has a new rewarded advert
  ads->ShowRewarded(payReward(), "SubGrid_ItemUnlock");
  ASSERT_TRUE(adUp());
  // The extra tenth of a second gives the dispatcher frames in which to deliver the reward after
  // the countdown ends.
  runSeconds(svc().simulation().seconds.reward + 0.1);
  EXPECT_EQ(rewards, 1) << "the reward comes at the end of the countdown, before the close";
  EXPECT_TRUE(adUp());
  closeAd();
  EXPECT_EQ(rewards, 1);

  runSeconds(1);
  ads->ShowRewarded(payReward(), "SubGrid_ItemUnlock");
  // Finishes the advert without running a frame, so the reward is reported but not yet paid; the
  // next advanceFixed pays it.
  ASSERT_TRUE(svc().finishFullScreen());
  EXPECT_EQ(rewards, 1) << "the report waits for the dispatcher";
  rt->advanceFixed();
  EXPECT_EQ(rewards, 2);
}

TEST_F(PacingTest, WithoutAConnectionARewardedRequestOnlyShowsTheToast) {
  device->setNetworkReachable(false);
  // A marker value: if it is unchanged afterwards, the refused request did not get as far as
  // recording its placement.
  svc().PlacementName = "before";
  ads->ShowRewarded(payReward(), "SubGrid_ItemUnlock");
  EXPECT_FALSE(adUp());
  ASSERT_EQ(device->toasts().size(), 1u);
  EXPECT_EQ(device->toasts()[0], (engine::HeadlessDevice::Toast{"Sorry, No Internet Connection!", true}));
  // The callback is not kept either, so a later advert cannot pay for a request that was refused
  // offline.
  EXPECT_FALSE(static_cast<bool>(ads->OnRewardComplete));
  EXPECT_EQ(svc().PlacementName, "before");
  device->setNetworkReachable(true);
  // The AdMob-only interstitial keeps a pending callback, so it would pay one if there were any.
  ads->ShowInterstitial_Static("MainSelection_Ad");
  ASSERT_TRUE(adUp());
  EXPECT_EQ(svc().screen().network, AdNetwork::Admob);
  closeAd();
  EXPECT_EQ(rewards, 0);
}

TEST_F(PacingTest, APacedInterstitialAfterAnUnpaidRewardedAdvertPaysNothing) {
  ads->ShowRewarded(payReward(), "SubGrid_ItemUnlock");
  closeAd();
  // The rewarded advert has pushed the timer forward; without this reset the paced request one
  // second later would be refused and the test would show nothing.
  ads->ResetInterstitialTime();
  runSeconds(1);
  // A paced request drops the callback left pending by the early close, so closing this advert
  // pays nothing.
  ads->ShowInterstitial("LevelFailed_Ad");
  ASSERT_TRUE(adUp());
  EXPECT_EQ(ads->InterstitialType(), AdFormat::Interstitial);
  closeAd();
  EXPECT_EQ(rewards, 0);
}

TEST_F(PacingTest, TheAdMobOnlyInterstitialPaysACallbackLeftPendingByAnUnpaidRewardedAdvert) {
  ads->ShowRewarded(payReward(), "SubGrid_ItemUnlock");
  closeAd();
  ads->ResetInterstitialTime();
  runSeconds(1);
  // Unlike the paced request in the test above, this call leaves the pending callback in place,
  // and closing the interstitial pays it.
  ads->ShowInterstitial_Static("MainSelection_Ad");
  ASSERT_TRUE(adUp());
  EXPECT_EQ(svc().screen().network, AdNetwork::Admob);
  closeAd();
  EXPECT_EQ(rewards, 1);
}

TEST_F(PacingTest, InterstitialWithACallbackIgnoresPacingAndPaysOnClose) {
  ads->ShowInterstitial("LevelComplete");
  closeAd();
  // Confirms that pacing is in force, so the advert shown below proves that a request with a
  // callback passes it by.
  ASSERT_FALSE(ads->ReadyForNextInterstitial());
  runSeconds(1);
  ads->ShowInterstitial(payReward(), "30Sec_InGame_Ad");
  ASSERT_TRUE(adUp());
  EXPECT_EQ(rewards, 0);
  closeAd();
  EXPECT_EQ(rewards, 1);

  runSeconds(1);
  ads->ShowInterstitial_Static(payReward(), "30Sec_InGame_Ad");
  ASSERT_TRUE(adUp());
  EXPECT_EQ(svc().screen().network, AdNetwork::Admob);
  closeAd();
  EXPECT_EQ(rewards, 2);
}

// Has no SetUp, because each test must choose its fill in the launch hook, before the networks
// start and ask for adverts.
class FallbackTest : public AdsFixture {
 protected:
  bool adUp() { return svc().screen().up; }
  int rewards = 0;
};

TEST_F(FallbackTest, OnlyAnInterstitialLoadedIsShownAtOnceAndPaysWhenItCloses) {
  launch("ads-fallback-interstitial", [](engine::Runtime& r) {
    services::ads(r).simulation().fill.set(AdNetwork::Admob, AdFormat::Rewarded, Fill::Failing);
    services::ads(r).simulation().fill.set(AdNetwork::Applovin, AdFormat::Rewarded, Fill::Failing);
  });
  startNetworks();
  // Shown only to start the pacing interval, so that the rewarded request below has to get past
  // it.
  ads->ShowInterstitial("LevelComplete");
  closeAd();
  runSeconds(1);
  ASSERT_FALSE(ads->ReadyForNextInterstitial()) << "inside the pacing interval";
  EXPECT_FALSE(ads->HasRewarded());
  // HasRewarded counts real rewarded adverts, while HasAnyRewarded also accepts an interstitial
  // that can take their place.
  EXPECT_TRUE(ads->HasAnyRewarded());
  ads->ShowRewarded([this] { ++rewards; }, "SubGrid_ItemUnlock");
  ASSERT_TRUE(adUp());
  EXPECT_EQ(svc().screen().format, AdFormat::Interstitial);
  EXPECT_EQ(ads->InterstitialType(), AdFormat::RewardedInt);
  EXPECT_GE(logged("placement 'SubGrid_ItemUnlock', reported as RewardedInt"), 0);
  EXPECT_EQ(rewards, 0);
  closeAd();
  EXPECT_EQ(rewards, 1);
}

TEST_F(FallbackTest, NothingLoadedShowsNothingAndLeavesTheTimerReset) {
  launch("ads-fallback-nothing", [](engine::Runtime& r) {
    services::ads(r).simulation().fill.setAll(AdNetwork::Admob, Fill::Failing);
    services::ads(r).simulation().fill.setAll(AdNetwork::Applovin, Fill::Failing);
  });
  startNetworks();
  // Moves the timer first, so that the zero checked below comes from the rewarded request and not
  // from a timer that was never touched.
  ads->ExtendInterstitialTime();
  ads->ShowRewarded([this] { ++rewards; }, "SubGrid_ItemUnlock");
  EXPECT_FALSE(adUp());
  EXPECT_TRUE(device->toasts().empty()) << "no message is given";
  EXPECT_EQ(ads->InterstitialTimer, 0);
  EXPECT_TRUE(static_cast<bool>(ads->OnRewardComplete));
  // An interstitial arrives (the AdMob adapter asks again after its retry time).
  fill().set(AdNetwork::Admob, AdFormat::Interstitial, Fill::Loaded);
  runUntil([&] { return admob->InterstitialLoaded; }, 12);
  ads->ShowInterstitial("LevelComplete");
  EXPECT_TRUE(adUp()) << "the reset timer lets a paced interstitial show at once";
  closeAd();
  EXPECT_EQ(rewards, 0) << "a paced request clears the callback";
}

TEST_F(FallbackTest, AdMobWalksItsIdsWhenAnInterstitialFails) {
  launch("ads-fallback-ids", [](engine::Runtime& r) {
    // Only AdMob's interstitials fail. MAX keeps its own fill, which is why it serves the advert
    // at the end.
    services::ads(r).simulation().fill.set(AdNetwork::Admob, AdFormat::Interstitial, Fill::Failing);
  });
  startNetworks();
  EXPECT_FALSE(admob->InterstitialLoaded);
  EXPECT_GE(logged("AdNetworkAdmob: request Interstitial unit 'inter-2'"), 0) << "the second id after the first failed";
  // The cursor goes from 0 to 1 when inter-1 fails and back to 0 when inter-2 fails, so the next
  // retry begins with the first id.
  EXPECT_EQ(admob->InterstitialCursor, 0) << "both ids failed; the list starts over";
  ASSERT_TRUE(ads->PersonalizedAds) << "consent is not required here";
  EXPECT_EQ(admob->npa, "0");
  fill().set(AdNetwork::Admob, AdFormat::Interstitial, Fill::Loaded);
  runUntil([&] { return admob->InterstitialLoaded; }, 12);
  // MAX serves interstitials first whenever it has one.
  ads->ShowInterstitial("LevelComplete");
  ASSERT_TRUE(adUp());
  EXPECT_EQ(svc().screen().network, AdNetwork::Applovin);
}

}  // namespace
}  // namespace ads_test
