// The banner's hand-over between the two networks, the MREC, hiding and resuming
// both, and the app-open advert.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "services/ads/app_open_adapter.h"

namespace ads_test {
namespace {

using services::AdPosition;
using services::BannerPosition;
using services::BannerWidth;

class BannerTest : public AdsFixture {
 protected:
  // MAX's banner answers after `maxBanner`'s delay; refreshes and retries every 3 s.
  void start(Fill maxBanner, const std::string& name) {
    // The simulation is configured at launch, before startNetworks(), so that the first banner
    // request already gets the chosen fill and delays.
    launch(name, [maxBanner](engine::Runtime& r) {
      auto& sim = services::ads(r).simulation();
      sim.fill.set(AdNetwork::Applovin, AdFormat::Banner, maxBanner);
      sim.seconds.bannerRefresh = 3;
      sim.seconds.retry = 3;
    });
    startNetworks();
  }
  // Empty when neither network's banner is on screen. Being a single value, it names one network
  // at most, so the tests also look at the two views separately.
  std::optional<AdNetwork> onScreen() { return svc().visibleBanner(); }
  const services::AdSlot& admobView() { return svc().banner(AdNetwork::Admob); }
  const services::AdSlot& maxView() { return svc().banner(AdNetwork::Applovin); }
};

// The MAX banner is requested at once but fills slowly, so AdMob's is shown meanwhile. When MAX
// loads, AdMob's view must go as MAX's appears.
TEST_F(BannerTest, AdMobCoversUntilTheMaxBannerLoadsThenHandsOver) {
  start(Fill::Slow, "ads-banner-handover");
  ads->ShowBanner();
  EXPECT_TRUE(max->BannerCreated);
  runSeconds(1);
  EXPECT_EQ(onScreen(), AdNetwork::Admob);
  EXPECT_TRUE(admob->BannerShowing);
  runUntil([&] { return max->BannerLoaded; }, 10);
  // One more frame after the flag turns, so the check does not depend on the switch happening
  // within the frame that loaded the banner.
  rt->advanceFixed();
  EXPECT_EQ(onScreen(), AdNetwork::Applovin);
  EXPECT_FALSE(admobView().visible);
  EXPECT_FALSE(admob->BannerShowing);
  // A later ShowBanner shows the loaded MAX banner straight away.
  ads->HideBanner();
  EXPECT_EQ(onScreen(), std::nullopt);
  ads->ShowBanner();
  EXPECT_EQ(onScreen(), AdNetwork::Applovin);
  EXPECT_FALSE(admobView().visible);
}

// The load finishes after the hide. The hand-over has to respect the current wish, or the late
// answer would bring a banner back on screen.
TEST_F(BannerTest, HiddenWhileTheMaxBannerLoadsStaysHidden) {
  start(Fill::Slow, "ads-banner-hidden-loading");
  ads->ShowBanner();
  runSeconds(1);
  ads->HideBanner();
  runUntil([&] { return max->BannerLoaded; }, 10);
  rt->advanceFixed();
  EXPECT_EQ(onScreen(), std::nullopt);
  EXPECT_FALSE(maxView().visible);
  EXPECT_FALSE(admobView().visible);
}

TEST_F(BannerTest, HandsBackToAdMobWhenMaxFailsAndOverAgainWhenItRecovers) {
  start(Fill::Loaded, "ads-banner-both-ways");
  ads->ShowBanner();
  runSeconds(1);
  EXPECT_EQ(onScreen(), AdNetwork::Applovin);
  // Changing the fill leaves the loaded banner alone; it takes effect when the 3 second refresh
  // asks again. The 5 second limit below leaves room for that.
  fill().set(AdNetwork::Applovin, AdFormat::Banner, Fill::Failing);
  runUntil([&] { return !max->BannerLoaded; }, 5);  // its next refresh fails
  rt->advanceFixed();
  EXPECT_EQ(onScreen(), AdNetwork::Admob);
  EXPECT_FALSE(maxView().visible);
  fill().set(AdNetwork::Applovin, AdFormat::Banner, Fill::Loaded);
  runUntil([&] { return max->BannerLoaded; }, 5);  // its retry loads
  rt->advanceFixed();
  EXPECT_EQ(onScreen(), AdNetwork::Applovin);
  EXPECT_FALSE(admobView().visible);
}

// The counterpart for a failure: MAX's negative answer arrives after the hide and must not make
// AdMob's banner appear. The later ShowBanner shows that AdMob was able to serve.
TEST_F(BannerTest, MaxFailingWhileNotWantedLeavesBothHidden) {
  start(Fill::Failing, "ads-banner-fail-unwanted");
  ads->ShowBanner();
  ads->HideBanner();
  runSeconds(1);  // the MAX banner's first answer: a failure
  EXPECT_TRUE(max->BannerCreated);
  EXPECT_FALSE(max->BannerLoaded);
  EXPECT_EQ(onScreen(), std::nullopt);
  ads->ShowBanner();
  runSeconds(1);
  EXPECT_EQ(onScreen(), AdNetwork::Admob) << "while wanted, AdMob serves";
}

TEST_F(BannerTest, WithoutMaxAdMobServesTheBannerAllRun) {
  // With 900 MB of device memory MAX is left uninitialised, as the assertion below confirms. The
  // cast is to a reference, so it would throw if the device were not the headless one.
  launch("ads-banner-no-max", [](engine::Runtime& r) { dynamic_cast<engine::HeadlessDevice&>(r.device()).setMemoryMB(900); });
  startNetworks();
  ASSERT_FALSE(max->isInitialized);
  ads->ShowBanner();
  runSeconds(1);
  EXPECT_FALSE(max->BannerCreated);
  EXPECT_EQ(onScreen(), AdNetwork::Admob);
}

// No network has been started, so the calls only set the two status flags and create no view.
// After start-up the test asks again before it expects anything on screen.
TEST_F(BannerTest, RequestsBeforeStartUpAreRecordedAndShownByTheNextCall) {
  launch("ads-banner-early");
  ads->ShowBanner();
  ads->ShowMREC();
  runSeconds(1);
  EXPECT_TRUE(ads->BannerStatus);
  EXPECT_TRUE(ads->MrecStatus);
  EXPECT_EQ(onScreen(), std::nullopt);
  EXPECT_FALSE(svc().mrec().exists);
  startNetworks();
  ads->ShowBanner();
  ads->ShowMREC();
  runSeconds(1);
  // Either network may have answered by now, so only the presence of a banner is checked.
  EXPECT_NE(onScreen(), std::nullopt);
  EXPECT_TRUE(svc().mrec().onScreen());
}

TEST_F(BannerTest, RepositionKeepsTheBannerForTheSamePlaceAndRemovesItForANewOne) {
  start(Fill::Loaded, "ads-banner-reposition");
  ads->ShowBanner();
  runSeconds(1);
  ASSERT_EQ(onScreen(), AdNetwork::Applovin);
  // Bottom at full width is the place the banner already has, so this call must change nothing.
  ads->RepositionBanner(AdPosition::Bottom, BannerWidth::Full);
  EXPECT_EQ(onScreen(), AdNetwork::Applovin);
  // A new place removes the views and sets AdMob's cursor back to 0 but keeps the wish. The banner
  // returns only with the next ShowBanner, which builds it at the new position.
  ads->RepositionBanner(AdPosition::Top, BannerWidth::Half);
  EXPECT_EQ(onScreen(), std::nullopt);
  EXPECT_TRUE(ads->BannerStatus) << "the wish stays";
  EXPECT_FALSE(max->BannerCreated);
  EXPECT_EQ(admob->BannerCursor, 0);
  ads->ShowBanner();
  runSeconds(1);
  ASSERT_EQ(onScreen(), AdNetwork::Applovin);
  EXPECT_EQ(ads->MaxBannerPos(), BannerPosition::TopCenter);
  // Coordinates start in the middle of the screen and y grows upwards, so a large positive y means
  // near the top.
  EXPECT_GT(maxView().rect.y, 800) << "at the top edge";
  EXPECT_FLOAT_EQ(maxView().rect.width, 960);
}

// Unlike a move to a new place, destroying also clears the wish.
TEST_F(BannerTest, DestroyBannerClearsTheWishAndBothViews) {
  start(Fill::Loaded, "ads-banner-destroy");
  ads->ShowBanner();
  runSeconds(1);
  ads->DestroyBanner();
  EXPECT_FALSE(ads->BannerStatus);
  EXPECT_FALSE(max->BannerCreated);
  EXPECT_FALSE(max->BannerLoaded);
  EXPECT_FALSE(admobView().exists);
  EXPECT_FALSE(admob->BannerShowing);
}

TEST_F(BannerTest, MrecFollowsItsWishAndRebuildsWhenMoved) {
  start(Fill::Loaded, "ads-mrec");
  ads->ShowMREC();
  ads->HideMREC();  // before it has loaded: the fresh MREC stays hidden
  // Hiding does not cancel the load: the MREC ends up loaded but off screen, so the next ShowMREC
  // can show it without waiting.
  runSeconds(1);
  EXPECT_TRUE(svc().mrec().loaded);
  EXPECT_FALSE(svc().mrec().onScreen());
  ads->ShowMREC();
  EXPECT_TRUE(svc().mrec().onScreen()) << "the existing view shows at once";
  EXPECT_LT(svc().mrec().rect.x, 0) << "BottomLeft";
  ads->RepositionMREC(AdPosition::BottomLeft);
  EXPECT_TRUE(svc().mrec().onScreen()) << "same place: kept";
  // Moving the MREC drops its view and also its wish, whereas moving the banner keeps the wish. It
  // therefore takes a new ShowMREC to bring it back, now centred at x 0.
  ads->RepositionMREC(AdPosition::Bottom);
  EXPECT_FALSE(svc().mrec().exists);
  EXPECT_FALSE(ads->MrecStatus);
  ads->ShowMREC();
  runSeconds(1);
  EXPECT_TRUE(svc().mrec().onScreen());
  EXPECT_FLOAT_EQ(svc().mrec().rect.x, 0);
}

// HideAllBanners stores which of the two were wanted, and ResumeAllBanners shows those. Resuming
// does not use up the stored flags, so a second resume brings back even an MREC that was hidden on
// its own in between.
TEST_F(BannerTest, ResumeShowsWhatHideAllFoundWantedAsOftenAsCalled) {
  start(Fill::Loaded, "ads-hide-resume");
  ads->ShowMREC();
  runSeconds(1);
  ads->HideAllBanners();
  EXPECT_FALSE(svc().mrec().onScreen());
  EXPECT_TRUE(ads->MrecWasActive);
  EXPECT_FALSE(ads->BannerWasActive);
  ads->ResumeAllBanners();
  EXPECT_TRUE(svc().mrec().onScreen());
  EXPECT_EQ(onScreen(), std::nullopt) << "the banner was not wanted";
  ads->HideMREC();
  ads->ResumeAllBanners();
  EXPECT_TRUE(svc().mrec().onScreen()) << "the saved wishes are kept";
}

// Translation needs no running network, so none is started. The value 42 is no enumerator and
// checks the fallback, which is BottomCenter.
TEST_F(BannerTest, MaxBannerPosTranslatesEveryPosition) {
  launch("ads-max-pos");
  const std::pair<AdPosition, BannerPosition> cases[] = {
      {AdPosition::Top, BannerPosition::TopCenter},         {AdPosition::Bottom, BannerPosition::BottomCenter},
      {AdPosition::TopLeft, BannerPosition::TopLeft},       {AdPosition::TopRight, BannerPosition::TopRight},
      {AdPosition::BottomLeft, BannerPosition::BottomLeft}, {AdPosition::BottomRight, BannerPosition::BottomRight},
      {AdPosition::Center, BannerPosition::Centered},       {static_cast<AdPosition>(42), BannerPosition::BottomCenter},
  };
  for (const auto& [pos, want] : cases) {
    ads->BannerPos = pos;
    EXPECT_EQ(ads->MaxBannerPos(), want) << static_cast<int>(pos);
  }
}

// Showing the advert hides the banners and stores that the banner was wanted; closing it resumes
// them. The request made while it is up must neither replace the advert nor disturb that stored
// state.
TEST_F(BannerTest, AppOpenHidesTheBannersWhileUpAndIgnoresASecondRequest) {
  start(Fill::Loaded, "ads-app-open");
  ads->ShowBanner();
  runSeconds(1);
  ASSERT_TRUE(admob->AppOpenLoaded);
  ads->ShowAppOpen();
  ASSERT_TRUE(svc().screen().up);
  EXPECT_EQ(svc().screen().format, AdFormat::AppOpen);
  EXPECT_EQ(onScreen(), std::nullopt);
  EXPECT_TRUE(ads->BannerWasActive);
  runSeconds(1);  // a new app-open advert may load meanwhile
  ads->ShowAppOpen();
  EXPECT_TRUE(admob->AppOpenShowing);
  EXPECT_EQ(svc().screen().format, AdFormat::AppOpen);
  closeAd();
  EXPECT_FALSE(admob->AppOpenShowing);
  EXPECT_EQ(onScreen(), AdNetwork::Applovin) << "resumed after the close";
}

// The first advert is shown and closed to use up the one already loaded. Auto-show is then
// switched on while the next is loading, so its load alone must put it on screen.
TEST_F(BannerTest, AppOpenAutoShowShowsOneAsSoonAsItLoads) {
  start(Fill::Loaded, "ads-app-open-auto");
  ads->ShowAppOpen();
  closeAd();  // the next one starts loading
  ads->SetAppOpenAutoShow(true);
  EXPECT_TRUE(admob->ShowAppOpenOnLoad);
  runUntil([&] { return svc().screen().up; }, 3);
  EXPECT_EQ(svc().screen().format, AdFormat::AppOpen);
}

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

// Both passes launch under the same name, so the second finds the preference key that the first
// one stored. Auto-show must stay off in the first pass and come on in the second.
TEST_F(BannerTest, AppOpenAdapterSwitchesAutoShowFromTheSecondLaunchOn) {
  for (const bool laterLaunch : {false, true}) {
    SCOPED_TRACE(laterLaunch ? "second launch" : "first launch");
    launch("ads-app-open-adapter");
    engine::SceneObject& holder = ads->object().createChild("AppOpen");
    // The holder is inactive while the adapter is added and given its admob pointer. Activating it
    // afterwards lets the adapter start with that pointer already set.
    holder.setActive(false);
    auto& adapter = holder.add<services::AppOpenAdapter>();
    adapter.admob = admob;
    holder.setActive(true);
    EXPECT_EQ(admob->ShowAppOpenOnLoad, laterLaunch);
    EXPECT_TRUE(rt->prefs().hasKey("ShowAppOpen"));
    // Deactivating the adapter has to switch auto-show off again, including in the second pass,
    // where it was on.
    adapter.object().setActive(false);
    EXPECT_FALSE(admob->ShowAppOpenOnLoad);
  }
}

}  // namespace
}  // namespace ads_test
