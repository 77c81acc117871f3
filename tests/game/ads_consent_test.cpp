// Consent gathering: outside and inside regulated regions, on first and later
// launches, offline with a retry, overlapping gatherings, form failures, the
// debug settings from the settings file, and changing the answer later through
// the privacy options form.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "game/game_settings.h"

namespace ads_test {
namespace {

using game::ConsentManager;
using services::ConsentStatus;

class ConsentTest : public AdsFixture {
 protected:
  // Looks the manager up on each call, because a test may launch twice and the second launch
  // builds a new one. The throw makes a missing manager fail the test instead of dereferencing
  // null.
  ConsentManager& consent() {
    ConsentManager* c = ConsentManager::Instance();
    if (!c) throw std::runtime_error("no consent manager");
    return *c;
  }
  services::ConsentPlatform& platform() { return svc().consent(); }
  // Fits only gatherings that end by themselves. While a form is up IsFetching stays true until
  // answerForm, so a test that expects a form calls Initialize_Consent and waits for formShowing
  // instead.
  void gather() {
    ads->Initialize_Consent();
    runUntil([&] { return !consent().IsFetching; }, 5);
  }
};

TEST_F(ConsentTest, NotRequiredOutsideRegulatedRegions) {
  launch("ads-consent-not-required");
  gather();
  EXPECT_FALSE(platform().formShowing());
  EXPECT_TRUE(ads->PersonalizedAds);
  EXPECT_GE(logged("UMP Response | Status : NotRequired, Message : Consent has already been gathered or not required."), 0);
  EXPECT_GE(logged("GatherConsent"), 0);
  // logged() gives -1 for text it cannot find, which would pass this comparison on the left side,
  // so the line above first makes sure the entry exists.
  EXPECT_LT(logged("GatherConsent"), logged("isFetching"));
}

TEST_F(ConsentTest, RegulatedFirstLaunchShowsTheFormWithTheGamePausedThenALaterLaunchDoesNot) {
  // Has to be set before launch, which hands the flag to the consent platform before the scene
  // loads.
  regulated = true;
  launch("ads-consent-regulated");
  EXPECT_TRUE(consent().ConsentStillRequired()) << "a first launch has no status";
  ads->Initialize_Consent();
  runUntil([&] { return platform().formShowing(); }, 5);
  EXPECT_EQ(rt->clock().timeScale(), 0);
  EXPECT_TRUE(consent().IsFetching);
  // The pause sets the time scale to 0, so three seconds of frames must leave the play clock at
  // exactly the same value; no tolerance is needed.
  const float pausedAt = clock();
  runSeconds(3);
  EXPECT_EQ(clock(), pausedAt) << "the play clock stands still";
  ASSERT_TRUE(platform().answerForm(true));
  runUntil([&] { return !consent().IsFetching; }, 5);
  EXPECT_EQ(rt->clock().timeScale(), 1);
  EXPECT_EQ(platform().consentStatus(), ConsentStatus::Obtained);
  // The flag does not mirror the answer: it is off although the form was answered with true.
  EXPECT_FALSE(ads->PersonalizedAds);
  EXPECT_GE(logged("UMP Response | Status : Obtained, Message : Consent showed successfully"), 0);

  // dataDir is already set, so the name is ignored and the stored status is found again. The
  // runtime is replaced, and consent() and platform() now reach the new objects.
  launch("ads-consent-regulated");  // the same data folder: a later launch
  EXPECT_FALSE(consent().ConsentStillRequired()) << "the stored status is there before any update";
  gather();
  EXPECT_FALSE(platform().formShowing());
  EXPECT_EQ(platform().consentStatus(), ConsentStatus::Obtained);
  EXPECT_FALSE(ads->PersonalizedAds);
  EXPECT_GE(logged("UMP Response | Status : Obtained, Message : Consent has already been gathered or not required."), 0);
}

TEST_F(ConsentTest, OfflineFirstLaunchRetriesOnceOnlineBeforeTheNetworksStart) {
  launch("ads-consent-offline");
  // Goes offline after launch, which starts no gathering itself, and before gather(), so the first
  // consent request already fails to connect. The gathering still ends, with the status Unknown.
  device->setNetworkReachable(false);
  gather();
  EXPECT_EQ(platform().consentStatus(), ConsentStatus::Unknown);
  EXPECT_FALSE(ads->PersonalizedAds);
  EXPECT_GE(logged("UMP Response | Status : Unknown, Message : "), 0);
  EXPECT_TRUE(ads->networkStartupRunning()) << "the start-up begins and waits for a connection";
  // Ten seconds offline show that the start-up keeps waiting and does not initialise AdMob without
  // a connection.
  runSeconds(10);
  EXPECT_FALSE(admob->isInitialized);
  device->setNetworkReachable(true);
  runUntil([&] { return admob->isInitialized; }, 15);
  // The order of the two log lines proves that consent is retried before AdMob starts. The index
  // is asserted first, since a missing line would give -1 and pass as earlier.
  const long retry = logged("Retry UMP Response | Status : NotRequired, Message : Consent has already been gathered or not required.");
  ASSERT_GE(retry, 0);
  EXPECT_LT(retry, logged("AdNetworkAdmob: initialising"));
  EXPECT_FALSE(ads->PersonalizedAds) << "the retry does not change it";
}

TEST_F(ConsentTest, ASecondGatheringWhileOneRunsIsIgnored) {
  launch("ads-consent-overlap");
  int first = 0, second = 0;
  consent().GatherConsent(false, false, [&](ConsentStatus, const std::string&) { ++first; });
  // No frame runs between the two calls, so the first gathering is still under way. The second
  // callback is dropped rather than queued; the extra second at the end would reveal a late call.
  consent().GatherConsent(false, false, [&](ConsentStatus, const std::string&) { ++second; });
  EXPECT_EQ(first, 0) << "never inside the call";
  runUntil([&] { return !consent().IsFetching; }, 5);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  runSeconds(1);
  EXPECT_EQ(second, 0);
}

TEST_F(ConsentTest, FormFailures) {
  const struct {
    const char* what;
    bool failLoad, failShow;
    const char* message;
  } cases[] = {
      {"load", true, false, "Failed to load consent form with error: "},
      {"show", false, true, "Failed to show consent form with error: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    regulated = true;
    // Each case gets its own fresh folder, so nothing stored by the previous case counts. With
    // dataDir set, the empty name passed to launch is never used.
    dataDir = testing_support::freshDataDir(std::string("ads-consent-form-") + c.what);
    launch("");
    // Set after launch, because launch creates a new runtime and with it the platform that these
    // switches belong to.
    platform().failFormLoad = c.failLoad;
    platform().failFormShow = c.failShow;
    std::string message;
    ConsentStatus status = ConsentStatus::Unknown;
    consent().GatherConsent(false, false, [&](ConsentStatus s, const std::string& m) {
      status = s;
      message = m;
    });
    runUntil([&] { return !consent().IsFetching; }, 5);
    // rfind with position 0 can match only at the start, so this is a prefix test; the size check
    // below then requires text after the prefix.
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
    EXPECT_GT(message.size(), std::string(c.message).size()) << "the error's own message follows";
    EXPECT_EQ(status, ConsentStatus::Required);
    // A failed form must not leave the game paused, so the time scale has to be 1 again.
    EXPECT_EQ(rt->clock().timeScale(), 1);
  }
}

// The answer changed through the privacy options form is kept and is the one the
// next launch finds; it starts no gathering and leaves PersonalizedAds as the
// launch's gathering set it. Where there is no answer to change, the form fails.
TEST_F(ConsentTest, ThePrivacyOptionsFormChangesTheKeptAnswerForTheNextLaunchOnly) {
  regulated = true;
  launch("ads-consent-options");
  std::string message;
  // The failure arrives through the callback, not as a return value, so a few frames are run
  // before the message is read.
  consent().ShowPrivacyOptionsForm([&](const std::string& m) { message = m; });
  runSeconds(0.1);
  EXPECT_FALSE(platform().formShowing()) << "no answer to change before the dialog was answered";
  EXPECT_EQ(message.rfind(ConsentManager::kOptionsFailed, 0), 0u) << message;
  EXPECT_EQ(rt->clock().timeScale(), 1);

  ads->Initialize_Consent();
  runUntil([&] { return platform().formShowing(); }, 5);
  ASSERT_TRUE(platform().answerForm(true));
  runUntil([&] { return !consent().IsFetching; }, 5);
  const bool personalizedBefore = ads->PersonalizedAds;
  // Counts over the whole log history, earlier launches included, unlike logged(). The number
  // means something only when compared with a count taken before, as is done at the end.
  const auto gatherings = [] {
    long n = 0;
    for (const auto& line : engine::log().history()) n += line.text.find("GatherConsent") != std::string::npos;
    return n;
  };
  const long gatheredBefore = gatherings();

  ASSERT_TRUE(consent().PrivacyOptionsRequired());
  // The message still holds the failure text from the first attempt. Without clearing it, the wait
  // for a non-empty message below would end at once.
  message.clear();
  consent().ShowPrivacyOptionsForm([&](const std::string& m) { message = m; });
  runUntil([&] { return platform().formShowing(); }, 5);
  EXPECT_TRUE(platform().optionsFormShowing());
  EXPECT_EQ(rt->clock().timeScale(), 0) << "the game waits for the answer";
  EXPECT_FALSE(consent().IsFetching) << "no gathering";
  ASSERT_TRUE(platform().answerForm(false));
  runUntil([&] { return !message.empty(); }, 5);
  EXPECT_EQ(message, ConsentManager::kOptionsShown);
  EXPECT_EQ(rt->clock().timeScale(), 1);
  // The choice is optional, so comparing with a set false also fails when no answer is stored at
  // all.
  EXPECT_EQ(platform().choice(), std::optional<bool>(false));
  EXPECT_EQ(platform().consentStatus(), ConsentStatus::Obtained);
  EXPECT_EQ(ads->PersonalizedAds, personalizedBefore) << "this launch keeps what its gathering set";
  EXPECT_EQ(gatherings(), gatheredBefore) << "no new gathering was started";

  launch("ads-consent-options");  // the next launch on the same data folder
  EXPECT_EQ(platform().choice(), std::optional<bool>(false)) << "the new answer was kept";
  gather();
  EXPECT_FALSE(platform().formShowing()) << "the kept answer is not asked again";
}

TEST_F(ConsentTest, DebugSettingsFromTheSettingsFileCanForceTheRegion) {
  // The hook runs before the scene is loaded, so the settings are already in the runtime when the
  // consent manager is created.
  launch("ads-consent-debug", [](engine::Runtime& r) {
    r.addSystem<game::GameSettings>(engine::Settings(
        nlohmann::json::parse(R"({"ads": {"consentDebug": {"geography": "EEA", "testDeviceIds": ["SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"]}}})"),
        "test settings"));
  });
  const services::ConsentDebugSettings d = consent().DebugSettings();
  EXPECT_EQ(d.Geography, services::DebugGeography::EEA);
  EXPECT_EQ(d.TestDeviceHashedIds, (std::vector<std::string>{"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"}));
  ads->TestAds = true;
  // Set before gathering starts; the platform is expected to receive it as the under-age tag
  // checked below.
  ads->IsForFamily = true;
  ads->Initialize_Consent();
  // regulated is still false in this test, so the form appears because of the forced EEA geography
  // and not because of the simulated region.
  runUntil([&] { return platform().formShowing(); }, 5);
  EXPECT_TRUE(platform().tagForUnderAge());
  ASSERT_TRUE(platform().answerForm(false));
  runUntil([&] { return !consent().IsFetching; }, 5);
  EXPECT_EQ(platform().choice(), false);
  EXPECT_FALSE(ads->PersonalizedAds);
}

}  // namespace
}  // namespace ads_test
