// The advert triggers and reward hooks other than the item lock: rewarded buttons,
// coin rewards and doubling, the video-channel reward, cross-promotion, the MREC
// and banner panels, the advert break and the connection check.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/text.h"
#include "game/ads/add_coins.h"
#include "game/ads/banner_panel_hooks.h"
#include "game/ads/checking_connections.h"
#include "game/ads/cross_promotion.h"
#include "game/ads/loading_ad_counter.h"
#include "game/ads/rewarded_ad_adapter.h"
#include "game/ads/youtube_btn.h"
#include "game/game_settings.h"
#include "game/state/game_manager.h"
#include "reward_hooks_fixture.h"
#include "services/platform/remote_settings.h"
#include "support/scene_fixture.h"

namespace reward_test {
namespace {

using testing_support::SceneProbe;

// Throws when the path or the component is missing, so a wrong scene ends the test with the path
// in the message instead of a null dereference. The reference belongs to the loaded scene; fetch
// it again after a scene change.
template <class T>
T& only(engine::Runtime& rt, const char* path) {
  engine::SceneObject* o = rt.find(path);
  T* t = o ? o->get<T>() : nullptr;
  if (!t) throw std::runtime_error(std::string("no component on ") + path);
  return *t;
}

// A rewarded button whose reward pings a probe.
Builder rewardedButton() {
  return [](engine::SceneObject& root, engine::Runtime&) {
    auto& probe = root.createChild("Probe").add<SceneProbe>();
    auto& button = root.createChild("Button").add<game::RewardedAdAdapter>();
    button.PlacementName = "Test_Reward";
    engine::Binding ping;
    ping.target = &probe.object();
    ping.behaviour = "SceneTest.Probe";
    ping.operation = "Ping";
    // The same action is bound twice, so one paid reward counts as 2 pings; a count of 1 would
    // mean that only part of the list ran.
    button.OnRewardComplete = {ping, ping};
  };
}

using RewardHooksTest = RewardHooksFixture;

TEST_F(RewardHooksTest, RewardedButtonPaysOnlyAfterAWatchedAdvert) {
  struct Case {
    const char* name;
    bool network;
    services::Fill rewarded;  // MAX and AdMob alike
    bool watch;               // else the advert is closed early
    int pings;                // each of the two actions pings once
  };
  // In the third case the rewarded format fails to load, so an interstitial comes up instead; its
  // screen is not rewarded(), it is closed without being finished, and both actions still ping,
  // giving 2.
  const Case cases[] = {
      {"watched to its end", true, services::Fill::Loaded, true, 2},
      {"closed early", true, services::Fill::Loaded, false, 0},
      {"no rewarded advert: the interstitial in its place pays on close", true, services::Fill::Failing, false, 2},
      {"no network: no advert, no reward", false, services::Fill::Loaded, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty folder name makes launch() ask for a fresh one, so no case inherits what an earlier
    // one stored.
    dataDir.clear();
    // The fill is set in the hook that runs before the scene loads and the networks start, so the
    // very first rewarded load already meets it.
    launch(rewardedButton(), [&](engine::Runtime& r) {
      for (auto n : {services::AdNetwork::Admob, services::AdNetwork::Applovin})
        services::ads(r).simulation().fill.set(n, services::AdFormat::Rewarded, c.rewarded);
    });
    // The connection is cut only after launch() has started the networks and let adverts load, so
    // the offline case tests the check made at the tap, not a failed load.
    device->setNetworkReachable(c.network);
    only<game::RewardedAdAdapter>(*rt, "Button").CallRewardedAd();
    // Offline no advert comes up, so this block is skipped and the ping count below must still be
    // 0.
    if (svc().screen().up) {
      EXPECT_EQ(services::ads(*rt).PlacementName, "Test_Reward");
      EXPECT_EQ(only<SceneProbe>(*rt, "Probe").pings, 0) << "nothing before the advert ends";
      if (c.watch && svc().screen().rewarded()) {
        watchAdvert();
      } else {
        closeAdvertEarly();
      }
    }
    EXPECT_EQ(only<SceneProbe>(*rt, "Probe").pings, c.pings);
    if (!c.network) {
      ASSERT_FALSE(device->toasts().empty());
      EXPECT_EQ(device->toasts().back().text, AdsManager::kNoInternetToast);
    }
  }
}

// The first request has to come before launch(), while the fixture has no runtime yet. It is
// refused by its return value, and its empty callback has nothing to count.
TEST_F(RewardHooksTest, RewardedRequestFromCodeNeedsALiveAdManager) {
  EXPECT_FALSE(game::requestRewardedAdvert([] {}, "ExtraTime"));  // no app running
  launch([](engine::SceneObject&, engine::Runtime&) {});
  int paid = 0;
  EXPECT_TRUE(game::requestRewardedAdvert([&] { ++paid; }, "ExtraTime"));
  watchAdvert();
  EXPECT_EQ(paid, 1);
}

// The text is captured by value because the builder runs later, at each load of the scene, when
// the caller's argument may be gone.
Builder coinsScene(const std::string& shown) {
  return [shown](engine::SceneObject& root, engine::Runtime&) {
    // With playOnAwake off, an emitting particle system can only be the result of a reward.
    root.createChild("CoinsParticle").add<engine::ParticleSystem>().playOnAwake = false;
    auto& text = root.createChild("Amount").add<engine::Text>();
    text.setText(shown);
    root.createChild("Rewards").add<game::AddCoins>().txt = &text;
  };
}

TEST_F(RewardHooksTest, CoinRewardsAndDoubling) {
  launch(coinsScene("50"));
  auto& rewards = only<game::AddCoins>(*rt, "Rewards");
  rewards.AddCoinsAsReward();
  rewards.AddCoinsAsRewardOnFreeMode();
  rewards.AddCoinsAsRewardOnMultiPlayMode();
  // The three rewards are checked by their sum, so a changed split with the same total would pass
  // here.
  EXPECT_EQ(coins(), 300);
  EXPECT_TRUE(only<engine::ParticleSystem>(*rt, "CoinsParticle").isEmitting());

  struct Case {
    const char* shown;
    int added;
    const char* shownAfter;
  };
  // Doubling reads the label, pays twice its number and writes the new amount back: "50" adds 100
  // and shows "100". Text that is not wholly a number, such as "12x", pays nothing and stays as it
  // was. Twice 2000000000 is 4000000000, above the 32-bit limit of 2147483647, so that is refused
  // as well.
  const Case cases[] = {{"50", 100, "100"}, {"0", 0, "0"}, {"abc", 0, "abc"}, {"", 0, ""}, {"12x", 0, "12x"},
                        {"2000000000", 0, "2000000000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    only<engine::Text>(*rt, "Amount").setText(c.shown);
    // Coins carry over from case to case, starting at 300, so each case compares against its own
    // starting balance.
    const int before = coins();
    rewards.DoubleREward();
    EXPECT_EQ(coins() - before, c.added);
    EXPECT_EQ(only<engine::Text>(*rt, "Amount").text(), c.shownAfter);
  }
}

// The settings system is added before the button, so the link is in place by the time the button
// starts.
Builder videoButtonScene() {
  return [](engine::SceneObject& root, engine::Runtime& rt) {
    rt.addSystem<game::GameSettings>(engine::Settings(
        nlohmann::json{{"links", {{"videoChannel", "https://example.com/video"}}}}, "test settings"));
    root.createChild("YoutubeBtn").add<game::Youtubebtn>();
  };
}

TEST_F(RewardHooksTest, VideoChannelButtonShowsBehindItsFlagAndPaysOnce) {
  struct Case {
    const char* name;
    const char* flag;  // nullptr: never delivered
    bool network;
    int clicked;
    bool shown;
  };
  const Case cases[] = {{"flag on, never clicked", "true", true, 0, true},
                        {"flag absent", nullptr, true, 0, false},
                        {"flag off", "false", true, 0, false},
                        {"offline: not delivered", "true", false, 0, false},
                        {"already rewarded", "true", true, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dataDir.clear();
    // The app starts with an empty scene so that the network, the flag and the stored click can be
    // set first; the button then starts in a second scene and meets them all at once.
    launch([](engine::SceneObject&, engine::Runtime&) {});
    // Reachability is set before the flag, so in the offline case the flag arrives on a device
    // that is already offline and must not take effect.
    device->setNetworkReachable(c.network);
    if (c.flag) services::remoteSettings(*rt).set("YouTubeBtn", c.flag);
    rt->prefs().setInt("YoutubeBtnClicked", c.clicked);
    rt->scenes().add("Video", std::make_shared<engine::FunctionSceneSource>([](engine::Scene& s, engine::Runtime& r) {
      videoButtonScene()(s.root(), r);
    }));
    rt->scenes().load("Video");
    rt->advanceFixed();
    engine::SceneObject* button = rt->find("YoutubeBtn");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->activeSelf(), c.shown);
  }
  // The last case's button, tapped anyway: nothing more is given.
  const int before = coins();
  // This calls the handler directly, past the hidden button, so the stored click alone has to stop
  // a second payment.
  only<game::Youtubebtn>(*rt, "YoutubeBtn").GoToLink();
  EXPECT_EQ(coins(), before);

  // A new data folder drops the stored click of the last case, which would otherwise block the
  // payment tested next.
  dataDir.clear();
  launch(videoButtonScene());
  auto& link = only<game::Youtubebtn>(*rt, "YoutubeBtn");
  link.GoToLink();
  link.GoToLink();
  EXPECT_EQ(coins(), 1500);
  EXPECT_EQ(rt->prefs().getInt("YoutubeBtnClicked"), 1);
  // Comparing the whole list also proves that the second tap did not open the link again.
  EXPECT_EQ(device->openedUrls(), std::vector<std::string>{"https://example.com/video"});
  EXPECT_FALSE(rt->find("YoutubeBtn")->activeSelf());
}

TEST_F(RewardHooksTest, CrossPromotionShowsTheNextPictureOnEachSceneStart) {
  // The counter is static and outlives scenes and runtimes in the same process, so without this
  // reset the expected order would depend on which tests ran earlier.
  game::CrossPromotionImages::num = 0;  // as when the app starts
  launch([](engine::SceneObject& root, engine::Runtime&) {
    auto& promo = root.createChild("Promo").add<game::CrossPromotionImages>();
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject& picture = promo.object().createChild("Picture" + std::to_string(i));
      picture.setActive(false);
      promo.CPImages.emplace_back(&picture);
    }
  });
  std::vector<int> shown;
  for (int start = 0; start < 4; ++start) {
    // The launch itself is the first start, so only the later three rounds re-enter the scene.
    if (start > 0) visit();
    rt->runSeconds(0.1);
    for (int i = 0; i < 3; ++i)
      if (rt->find(("Promo/Picture" + std::to_string(i)).c_str())->activeSelf()) shown.push_back(i);
  }
  // The counter moves on before a picture is shown and wraps at three: from 0 it gives 1, 2, 0, 1.
  // Since each active picture is recorded, two shown together would lengthen the list and fail as
  // well.
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(RewardHooksTest, MrecPanelMovesTheMrecToTheBottomOnceAndSwapsTheBanner) {
  launch([](engine::SceneObject& root, engine::Runtime&) {
    engine::SceneObject& panel = root.createChild("Panel");
    // The panel is inactive before its components are added, so they first act when the test opens
    // it.
    panel.setActive(false);
    panel.add<game::BigBannerLoading>();
    panel.add<game::SubimitBannerOff>();
  });
  // A banner has to be up first, or its disappearance when the panel opens would prove nothing.
  ads->ShowBanner();
  rt->runSeconds(1);
  ASSERT_EQ(ads->MrecPos, services::AdPosition::BottomLeft);
  engine::SceneObject* panel = rt->find("Panel");
  panel->setActive(true);
  rt->runSeconds(1);
  EXPECT_EQ(ads->MrecPos, services::AdPosition::Bottom);
  EXPECT_TRUE(svc().mrec().onScreen());
  EXPECT_FALSE(ads->BannerStatus);
  EXPECT_FALSE(svc().visibleBanner().has_value());
  // Copied now for comparison after the panel is reopened: an equal generation then means the same
  // MREC view came back.
  const auto mrecView = svc().mrec().generation;
  panel->setActive(false);
  rt->runSeconds(1);
  EXPECT_FALSE(svc().mrec().onScreen());
  EXPECT_TRUE(ads->BannerStatus);
  panel->setActive(true);
  rt->runSeconds(1);
  EXPECT_EQ(svc().mrec().generation, mrecView) << "the MREC at the bottom is kept, not rebuilt";
  EXPECT_TRUE(svc().mrec().onScreen());
}

TEST_F(RewardHooksTest, AdvertBreakPanelAsksForThePacedInterstitialAndClosesItself) {
  launch([](engine::SceneObject& root, engine::Runtime&) { root.createChild("Break").add<game::LoadingAdCounter>(); });
  only<game::LoadingAdCounter>(*rt, "Break").ClosePanelCallAd();
  // No frame runs between the call and these checks, so the advert has to be up by the time the
  // call returns.
  EXPECT_TRUE(svc().screen().up);
  EXPECT_EQ(svc().screen().format, services::AdFormat::Interstitial);
  EXPECT_EQ(services::ads(*rt).PlacementName, "30Sec_InGame_Ad");
  EXPECT_TRUE(logged(" Showing Static Ad ... AdMob interstitial etc "));
  closeAdvertEarly();  // runs past 0.3 s of play time
  EXPECT_FALSE(rt->find("Break")->activeSelf());
}

TEST_F(RewardHooksTest, ConnectionCheckCoversAndStopsPlayWhileOffline) {
  launch([](engine::SceneObject& root, engine::Runtime&) {
    engine::SceneObject& check = root.createChild("ConnectionCheck");
    engine::SceneObject& overlay = check.createChild("Overlay");
    overlay.setActive(false);
    // Audio is installed before the scene loads, so the listener volume is there to be read and
    // set.
    check.add<game::CheckingConnections>().obj = &overlay;
  }, [](engine::Runtime& r) { engine::installAudio(r); });
  engine::SceneObject* overlay = rt->find("ConnectionCheck/Overlay");
  ASSERT_NE(overlay, nullptr);
  game::GameManager::instance().SoundOn = false;
  // Half volume differs from both expected results, so 0 and then 1 must each have been written by
  // the check. The return follows SoundOn and does not bring back the earlier 0.5.
  engine::AudioListener::setVolume(*rt, 0.5f);
  device->setNetworkReachable(false);
  rt->runSeconds(1.05);
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_EQ(rt->clock().timeScale(), 0);
  EXPECT_EQ(engine::AudioListener::volume(*rt), 0) << "sound off: silenced";
  device->setNetworkReachable(true);
  game::GameManager::instance().SoundOn = true;
  // Play is stopped at scale 0 here, so the check can notice the connection only if it does not
  // wait on scaled game time.
  rt->runSeconds(1.05);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_EQ(rt->clock().timeScale(), 1);
  EXPECT_EQ(engine::AudioListener::volume(*rt), 1);
  // It survives a scene change, and a second one destroys itself.
  visit();
  EXPECT_NE(rt->find("ConnectionCheck/Overlay"), nullptr);
  // Re-entering the scene builds a second ad manager and a second check; two children at the
  // persistent root mean that both duplicates are gone.
  EXPECT_EQ(rt->persistentScene().root().childCount(), 2u) << "the ad manager and one connection check";
}

// The check shares the time scale with the pop-ups' pauses, the consent form's and
// the help pop-up's slow-down: online it never touches the scale; it puts back what
// it replaced when the connection returns, unless another writer set the scale in
// the meantime, whose value then stands.
TEST_F(RewardHooksTest, ConnectionCheckLeavesOtherPausesOfTheTimeScaleAlone) {
  launch([](engine::SceneObject& root, engine::Runtime&) {
    // No overlay is assigned here, so the check must also work with obj left empty.
    root.createChild("ConnectionCheck").add<game::CheckingConnections>();
  });
  const struct {
    const char* what;
    float before;                  // set by another writer while online
    std::optional<float> offline;  // written by another writer while offline
    float after;                   // two checks after the connection returns
  } cases[] = {
      {"a pop-up's pause online", 0, std::nullopt, 0},
      {"the help pop-up's slow-down online", 0.5f, std::nullopt, 0.5f},
      {"a pause that began before going offline", 0, std::nullopt, 0},
      {"normal play", 1, std::nullopt, 1},
      {"a pop-up opened while offline", 1, 0.0f, 0},
      {"a pop-up closed while offline", 0, 1.0f, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rt->clock().setTimeScale(c.before);
    // Long enough for two checks, so one that resets the scale to 1 while online would be caught.
    rt->runSeconds(2.05);
    EXPECT_EQ(rt->clock().timeScale(), c.before) << "online, the scale is left alone";
    device->setNetworkReachable(false);
    rt->runSeconds(1.05);
    EXPECT_EQ(rt->clock().timeScale(), 0) << "offline, play stops";
    // In "a pop-up opened while offline" the other writer sets 0, the very value the check had put
    // there, and 0 must still stand afterwards. Comparing values is therefore not enough to tell
    // whether someone else wrote; the check has to recognise the write itself.
    if (c.offline) rt->clock().setTimeScale(*c.offline);
    // One more check passes while still offline, and it must neither undo the other writer's value
    // nor forget that it was written. With no such write, the scale goes from 1 to 0 and back to 1
    // in normal play, or from 0.5 to 0 and back to 0.5.
    rt->runSeconds(1.05);
    device->setNetworkReachable(true);
    rt->runSeconds(2.05);
    EXPECT_EQ(rt->clock().timeScale(), c.after);
  }
}

}  // namespace
}  // namespace reward_test
