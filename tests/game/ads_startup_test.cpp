// The ad manager's creation, network start-up, memory gate and device report, the
// first-launch debug gesture, and the links it offers.
#include <gtest/gtest.h>

#include <fstream>

#include "ads_fixture.h"
#include "engine/prefs/preference_store.h"

namespace ads_test {
namespace {

// Follows the ad manager from its creation to running networks and checks the smaller services it
// offers. Tests prepare the data folder or the device, launch, run the start-up at once or step by
// step, and read the result from the adapters, the log, the device or the preferences. After
// consent the steps run in a fixed order of remote settings, AdMob, Firebase, MAX and the memory
// report, and they need both a connection and a moving play clock. Launching twice on one folder
// makes the second a later launch, so cases that must not affect each other get fresh folders.
class StartupTest : public AdsFixture {};

TEST_F(StartupTest, MemoryClassesDecideWhetherMaxStarts) {
  // Memory is divided by 1024 and rounded up to a tenth: 2049 MB is just over 2.0 and becomes 2.1,
  // and 3800 MB is 3.71 and becomes 3.8. At exactly 1.0 and 2.0 the ShowMediationOn2GB flag
  // decides whether MAX starts. At 0.9 it stays off even with the flag on, and from 2.1 upwards it
  // starts even with the flag off.
  const struct {
    int megabytes;
    bool mediationOn2GB;
    float ram;
    const char* memoryClass;
    bool maxStarts;
  } cases[] = {
      {900, true, 0.9f, "1GB", false},   {1024, false, 1.0f, "1GB", false}, {1024, true, 1.0f, "1GB", true},
      {2048, false, 2.0f, "2GB", false}, {2048, true, 2.0f, "2GB", true},   {2049, false, 2.1f, "3GB", true},
      {2150, false, 2.1f, "3GB", true},  {3800, false, 3.8f, "4GB", true},  {16384, false, 16.0f, "8GB", true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.megabytes) + " MB, ShowMediationOn2GB " + (c.mediationOn2GB ? "true" : "false"));
    dataDir = testing_support::freshDataDir("ads-memory-" + std::to_string(n++));
    // The remote ad settings come from the data folder's remote configuration.
    std::ofstream(dataDir / "remote_config.json") << "{\"ShowMediationOn2GB\": " << (c.mediationOn2GB ? "true" : "false") << "}";
    // The memory is set before the scene loads because each launch makes a new device, so a value
    // set on the previous one would be lost.
    launch("", [&c](engine::Runtime& r) { dynamic_cast<engine::HeadlessDevice&>(r.device()).setMemoryMB(c.megabytes); });
    startNetworks();
    EXPECT_FLOAT_EQ(ads->RamSize, c.ram);
    EXPECT_FLOAT_EQ(ads->Ram(), c.ram);
    EXPECT_EQ(max->isInitialized, c.maxStarts);
    EXPECT_TRUE(admob->isInitialized);
    ASSERT_EQ(svc().customEvents().size(), 1u);
    EXPECT_EQ(svc().customEvents()[0].type, services::AnalyticsType::Extras);
    EXPECT_EQ(svc().customEvents()[0].data, (std::vector<std::string>{"Ram", c.memoryClass}));
  }
}

TEST_F(StartupTest, RamIsMeasuredOnceAndCached) {
  launch("ads-ram-cache");
  device->setMemoryMB(3800);
  EXPECT_FLOAT_EQ(ads->Ram(), 3.8f);
  // A new measurement would give 0.9 from here on, so 3.8 can only be the cached value.
  device->setMemoryMB(900);
  EXPECT_FLOAT_EQ(ads->Ram(), 3.8f);
}

TEST_F(StartupTest, StartUpStepsFollowThePlayClockAndWaitForAConnection) {
  launch("ads-startup-steps");
  device->setNetworkReachable(false);
  ads->Initialize_Consent();
  // Long enough for more than one connection test, so the start-up has had its chances and is
  // still waiting.
  runSeconds(12);
  EXPECT_FALSE(svc().remoteSettingsInitialized() && admob->isInitialized) << "no network: nothing starts";
  EXPECT_FALSE(admob->isInitialized);
  device->setNetworkReachable(true);
  runSeconds(5.1);  // the next connection test (every 5 s of real time)
  // Each step waits a second of play time: with the game paused nothing moves on.
  rt->clock().setTimeScale(0);
  // Ten real seconds would cover several one-second steps if they did not count play time.
  runSeconds(10);
  EXPECT_FALSE(admob->isInitialized);
  rt->clock().setTimeScale(1);
  runUntil([&] { return admob->isInitialized && !ads->networkStartupRunning(); }, 10);
  EXPECT_TRUE(svc().firebaseInitialized);
  const long remote = logged("FetchAdsRemoteSettings:"), admobInit = logged("AdNetworkAdmob: initialising"),
             firebase = logged("FirebaseManager: initialised"), maxInit = logged("AdNetworkAppLovin: initialising"),
             report = logged("AnalyticsManager: ReportCustomEvent Extras [Ram, 4GB]");
  // A missing line gives -1, which would pass as earlier in the comparisons below, so all five
  // have to be found first.
  ASSERT_TRUE(remote >= 0 && admobInit >= 0 && firebase >= 0 && maxInit >= 0 && report >= 0);
  EXPECT_LT(remote, admobInit);
  EXPECT_LT(admobInit, firebase);
  EXPECT_LT(firebase, maxInit);
  EXPECT_LT(maxInit, report);
  EXPECT_EQ(device->sleepTimeout(), engine::kSleepNever);
}

TEST_F(StartupTest, ASecondAdManagerDestroysItselfAndTheFirstSurvivesSceneLoads) {
  launch("ads-single");
  AdsManager* first = ads;
  rt->scenes().add("Other", std::make_shared<engine::FunctionSceneSource>([](engine::Scene& s, engine::Runtime&) {
    addAdsManager(s.root());
  }));
  rt->scenes().load("Other");
  // The load takes effect on later frames, not inside the call, so a few must run before the
  // active scene is checked.
  rt->runFrames(3);
  ASSERT_EQ(rt->activeSceneName(), "Other");
  EXPECT_EQ(AdsManager::Instance(), first);
  EXPECT_TRUE(first->object().keepOnLoad());
  int managers = 0;
  // The survivor lives in the persistent scene and a duplicate would sit in the active one, so
  // both are searched. Looking at direct children is enough, because addAdsManager puts its object
  // right under the root.
  for (engine::Scene* scene : {rt->activeScene(), &rt->persistentScene()})
    for (std::size_t i = 0; i < scene->root().childCount(); ++i)
      if (scene->root().child(i)->get<AdsManager>()) ++managers;
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(std::string(AdsManager::Version), "2.3.0");
}

TEST_F(StartupTest, FirstTimeHackIsStoredOnTheFirstEnableOnly) {
  launch("ads-first-time");
  EXPECT_EQ(rt->prefs().getInt("FirstTimeHack"), 1);
  rt->prefs().setInt("FirstTimeHack", 5);  // a later launch leaves whatever is stored
  // launch builds the new runtime before it lets go of the old one, so the value must already be
  // on disk for the new one to read it.
  rt->prefs().flush();
  launch("ads-first-time");
  EXPECT_EQ(rt->prefs().getInt("FirstTimeHack"), 5);
}

TEST_F(StartupTest, DebugGestureOnTheFirstLaunchOnly) {
  // Touch phases: (fingers, seconds). Three fingers for 2 s, lifted, then 1.5 s again
  // add up to more than 3 s within the first 10 s.
  using Phases = std::vector<std::pair<int, double>>;
  const struct {
    const char* what;
    bool laterLaunch;
    bool debugBuild;
    bool multiTouch;
    // Only touches inside the first 10 s count. In the case with nine idle seconds, about 1 s of
    // the four-second touch falls inside that window, which is short of the 3 s needed.
    Phases phases;
    bool switches;
  } cases[] = {
      {"first launch, 2 s + 1.5 s", false, false, true, {{3, 2}, {0, 1}, {3, 1.5}}, true},
      {"first launch, two fingers", false, false, true, {{2, 5}}, false},
      {"first launch, 3 s exactly is not more than 3", false, false, true, {{3, 2.9}}, false},
      {"first launch, touches after the first 10 s", false, false, true, {{0, 9}, {3, 4}}, false},
      {"first launch without multi-touch", false, false, false, {{3, 4}}, false},
      {"later launch, release build", true, false, true, {{3, 4}}, false},
      {"later launch, debug build", true, true, true, {{3, 4}}, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dataDir = testing_support::freshDataDir("ads-gesture-" + std::to_string(n++));
    // An extra launch on the same folder stores the first-launch mark, so the one below counts as
    // a later launch.
    if (c.laterLaunch) launch("");
    launch("", [&c](engine::Runtime& r) {
      // The build kind and multi-touch are set before the scene loads, so the ad manager finds
      // them when it is created.
      services::ads(r).debugBuild = c.debugBuild;
      dynamic_cast<engine::HeadlessDevice&>(r.device()).setMultiTouchEnabled(c.multiTouch);
    });
    for (const auto& [fingers, seconds] : c.phases) {
      rt->input().setTouchCount(fingers);
      runSeconds(seconds);
    }
    rt->input().setTouchCount(0);
    EXPECT_EQ(svc().debugMode, c.switches);
  }
}

TEST_F(StartupTest, LinksAndTexts) {
  launch("ads-links");
  device->setApplicationId("com.studio.dressupstar");
  EXPECT_EQ(ads->RateUsLink(), "https://example.com/details?id=com.studio.dressupstar");
  runToClock(20);
  ads->VisitWebsite();
  // The clock stands at 20 and the delay is still 5, so leaving for the website moves the timer to
  // 25. With the delay raised to 8 below and the clock unmoved, it becomes 28.
  EXPECT_FLOAT_EQ(ads->AppOpenTimer, 25);
  ASSERT_EQ(device->openedUrls().size(), 1u);
  EXPECT_EQ(device->openedUrls()[0], "https://example.com/privacy");
  ads->NextAppOpenDelay = 8;
  ads->ExtendAppOpenTime();
  EXPECT_FLOAT_EQ(ads->AppOpenTimer, 28);
}

TEST_F(StartupTest, AdvertisingIdFromTheDeviceOrNothing) {
  launch("ads-advertising-id");
  EXPECT_EQ(AdsManager::GetAdvertisingID(*rt), "38400000-8cf0-11bd-b23e-10b96e40000d");
  // Empties the optional, which stands for a device that gives no id; the caller then gets an
  // empty string.
  svc().simulation().advertisingId.reset();
  EXPECT_EQ(AdsManager::GetAdvertisingID(*rt), "");
  // With TestAds, MAX registers this device's id as a test device.
  svc().simulation().advertisingId = "device-id";
  // Has to be set before the networks start, because MAX takes the test device id during its
  // start-up.
  ads->TestAds = true;
  startNetworks();
  EXPECT_EQ(max->testDeviceAdvertisingId, "device-id");
}

}  // namespace
}  // namespace ads_test
