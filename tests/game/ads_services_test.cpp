// The ad stand-ins' own rules: the dispatcher's timing, the simulation file, the
// stored consent and the full-screen screen.
#include <gtest/gtest.h>

#include <fstream>

#include "ads_fixture.h"
#include "services/ads/ad_fill.h"
#include "services/ads/thread_dispatcher.h"

namespace ads_test {
namespace {

// Checks the simulated ad services by themselves where possible and through a launched ad manager
// where stored consent or the screen is involved. Reports wait in the dispatcher until it is
// initialised, and each drain runs what was queued before it began, so a report queued meanwhile
// waits for the next drain. Damaged simulation or consent files must lead to defaults or a new
// question, not to a failed launch. The screen holds one full-screen advert at a time.
TEST(ThreadDispatcherTest, HoldsReportsUntilInitialisedAndRunsNewOnesNextTime) {
  services::ThreadDispatcher d;
  std::vector<std::string> ran;
  d.RunOnMainThread([&] { ran.push_back("early"); });
  d.runQueued();
  EXPECT_TRUE(ran.empty()) << "nothing runs before Initialize";
  d.Initialize();
  d.RunOnMainThread([&] {
    ran.push_back("second");
    d.RunOnMainThread([&] { ran.push_back("queued while draining"); });
  });
  d.runQueued();
  EXPECT_EQ(ran, (std::vector<std::string>{"early", "second"}));
  EXPECT_EQ(d.pending(), 1u);
  d.runQueued();
  EXPECT_EQ(ran.back(), "queued while draining");
}

TEST(AdSimulationTest, ReadsTheDataFolderFileAndKeepsDefaultsForWhatIsWrong) {
  const auto dir = testing_support::freshDataDir("ads-sim-file");
  // Mixes good entries with an unknown fill word, an unknown network and text where a number
  // belongs, to show that a bad entry does not cost its neighbours. The temporary stream closes at
  // the end of the statement, so the loader finds the whole file.
  std::ofstream(dir / services::kAdSimulationFile)
      << R"({"fill": {"Applovin": {"Banner": "failing", "Interstitial": "sometimes"}, "Admob": {"all": "slow"}, "Nowhere": {}},
            "seconds": {"reward": 2, "slow": "long"}, "consentRegion": "other", "advertisingId": null})";
  const services::AdSimulation sim = services::loadAdSimulation(dir);
  EXPECT_EQ(sim.fill.fill(AdNetwork::Applovin, AdFormat::Banner), Fill::Failing);
  EXPECT_EQ(sim.fill.fill(AdNetwork::Applovin, AdFormat::Interstitial), Fill::Loaded) << "a bad value keeps the default";
  // MREC is not named in the file; it gets its value from the "all" entry.
  EXPECT_EQ(sim.fill.fill(AdNetwork::Admob, AdFormat::MREC), Fill::Slow);
  EXPECT_DOUBLE_EQ(sim.seconds.reward, 2);
  // Compares with a default-built AdTimings, so the test still holds if the default changes.
  EXPECT_DOUBLE_EQ(sim.seconds.slow, services::AdTimings{}.slow);
  EXPECT_FALSE(sim.consentRegulated);
  EXPECT_FALSE(sim.advertisingId.has_value());

  // A file that cannot be parsed gives defaults throughout: the banner, failing a moment ago, is
  // loaded again and the region counts as regulated.
  std::ofstream(dir / services::kAdSimulationFile, std::ios::trunc) << "{ damaged";
  const services::AdSimulation fallback = services::loadAdSimulation(dir);
  EXPECT_EQ(fallback.fill.fill(AdNetwork::Applovin, AdFormat::Banner), Fill::Loaded);
  EXPECT_TRUE(fallback.consentRegulated);
}

class StoredConsentTest : public AdsFixture {};

TEST_F(StoredConsentTest, ADamagedConsentFileMeansAskingAgain) {
  regulated = true;
  // The folder is made here and not by launch, so that the damaged file is in place before the
  // runtime starts.
  dataDir = testing_support::freshDataDir("ads-consent-damaged");
  std::ofstream(dataDir / services::kConsentFile) << "\x01garbage";
  launch("");
  EXPECT_EQ(svc().consent().consentStatus(), services::ConsentStatus::Unknown);
  ads->Initialize_Consent();
  runUntil([&] { return svc().consent().formShowing(); }, 5);
  ASSERT_TRUE(svc().consent().answerForm(true));
  rt->advanceFixed();
  std::ifstream in(dataDir / services::kConsentFile);
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
  // turns into a test failure.
  const auto stored = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(stored.is_discarded());
  EXPECT_EQ(stored["status"], "Obtained");
  EXPECT_EQ(stored["personalised"], true);
}

class ScreenTest : public AdsFixture {};

TEST_F(ScreenTest, OneFullScreenAdvertAtATime) {
  launch("ads-screen");
  startNetworks();
  ads->ShowInterstitial("LevelComplete");
  ASSERT_TRUE(svc().screen().up);
  const AdNetwork first = svc().screen().network;
  // Takes pacing out of the question, so that the occupied screen is what keeps the second advert
  // away.
  ads->ResetInterstitialTime();
  ads->ShowInterstitial_Static("MainSelection_Ad");  // AdMob's cannot cover MAX's
  EXPECT_EQ(svc().screen().network, first);
  EXPECT_TRUE(admob->InterstitialLoaded) << "the advert that could not show stays loaded";
  closeAd();
  EXPECT_FALSE(svc().closeFullScreen()) << "nothing left to close";
  EXPECT_FALSE(svc().finishFullScreen());
}

}  // namespace
}  // namespace ads_test
