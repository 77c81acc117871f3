// The launch A/B split over several launches of one install, and the remote
// configuration files it reads.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/device/headless_device.h"
#include "game/analytics/ab_testing_script.h"
#include "game/analytics/game_analytics_calls.h"
#include "game/state/keys.h"
#include "services/analytics/analytics_services.h"
#include "support/test_runtime.h"

namespace {

namespace keys = game::keys;

// Creates the parent folders first, because an ofstream cannot open a file in a folder that does
// not exist. The stream is a temporary, so the text is flushed and the file closed at the end of
// the statement, before a runtime or RemoteConfig::load reads it.
void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// What one launch leaves in the preferences. The defaulted comparison covers both fields, and an
// absent decision equals only another absent one, so {absent, 0} differs from {0, 0}.
struct Stored {
  std::optional<int> launchDecided;  // "GameLaunchMisWold", nullopt when absent
  // launch() reads this with -1 as the default, so a scenario that was never stored shows up as -1
  // and matches none of the expected values 0 and 1.
  int scenario;                      // "GameScenario"
  friend bool operator==(const Stored&, const Stored&) = default;
};

// GoogleTest prints a mismatch through this operator. It has to stay in the namespace of Stored,
// or argument lookup does not find it and the failure shows raw bytes.
std::ostream& operator<<(std::ostream& os, const Stored& s) {
  return os << "{decided " << (s.launchDecided ? std::to_string(*s.launchDecided) : "absent") << ", scenario "
            << s.scenario << "}";
}

// One launch of the app on an install kept in `dataDir`: the SDK is initialised at
// start-up (as the splash does), then the scene with the split starts.
Stored launch(const std::filesystem::path& dataDir, bool online, const std::optional<std::string>& remoteValue) {
  // Written before the runtime is built. A nullopt writes nothing, so a new folder stays without
  // the file. The value is stored as JSON text: "true" arrives as a string, not as a boolean.
  if (remoteValue) writeFile(dataDir / "remote_config.json", nlohmann::json{{"GLMisWorld", *remoteValue}}.dump());
  engine::RuntimeOptions o;
  o.dataDir = dataDir;
  o.logToFile = false;
  auto device = std::make_unique<engine::HeadlessDevice>();
  // Has to come before the runtime is built, since the device is moved into it and this pointer is
  // null from then on.
  device->setNetworkReachable(online);
  engine::Runtime rt(o, std::move(device));
  game::game_analytics::initialise(rt);
  rt.scenes().add("Splash", std::make_shared<engine::FunctionSceneSource>([](engine::Scene& s, engine::Runtime&) {
    s.root().createChild("AB").add<game::ABTestingScript>();
  }));
  // Throws instead of using ASSERT_TRUE, which needs a function returning void. GoogleTest reports
  // the exception as a failure of the running test.
  if (!rt.loadSceneNow("Splash")) throw std::runtime_error("no scene");
  rt.runFrames(2);
  auto& prefs = rt.prefs();
  // The key is looked up before it is read, because getInt gives a number for an absent key too
  // and would hide an undecided split.
  Stored out{prefs.hasKey(keys::GameLaunchMisWold) ? std::optional<int>(prefs.getInt(keys::GameLaunchMisWold)) : std::nullopt,
             prefs.getInt(keys::GameScenario, -1)};
  return out;  // the runtime shuts down here and flushes the preferences
}

// The steps share one folder and depend on their order. Offline stores scenario 0 but no decision;
// the first online launch reads "1" and stores {1, 1}; the later "0" and the last offline launch
// leave that pair as it is.
TEST(ABSplitTest, OfflineThenOnlineLaunchDecidesOnceForGood) {
  const auto dir = testing_support::freshDataDir("ab-launches");
  struct Step {
    const char* what;
    bool online;
    std::optional<std::string> remote;
    Stored want;
  } steps[] = {
      {"first launch offline", false, std::string("1"), {std::nullopt, 0}},
      {"online launch with 1", true, std::string("1"), {1, 1}},
      {"remote value changed later", true, std::string("0"), {1, 1}},
      {"and offline again", false, std::string("0"), {1, 1}},
  };
  for (const auto& s : steps) EXPECT_EQ(launch(dir, s.online, s.remote), s.want) << s.what;
}

// The remote value is compared as whole text, so " 1" with its leading space gives scenario 0, as
// do "true" and "2". A missing key also gives 0, yet the split still counts as decided, since the
// configuration itself did arrive.
TEST(ABSplitTest, OnlyTheExactTextOneGivesScenarioOne) {
  struct Case {
    std::optional<std::string> remote;  // nullopt: no file, the key is missing
    int scenario;
  } cases[] = {{std::string("1"), 1}, {std::string("true"), 0}, {std::string("2"), 0},
               {std::string(" 1"), 0}, {std::string("0"), 0},  {std::nullopt, 0}};
  for (const auto& c : cases) {
    // A new folder for each value, because a stored decision is final: in a shared folder the {1,
    // 1} of the first case would answer for all the later ones.
    const auto dir = testing_support::freshDataDir("ab-values");
    // The parentheses around Stored keep the macro from splitting its arguments at the comma
    // inside the braces.
    EXPECT_EQ(launch(dir, true, c.remote), (Stored{1, c.scenario})) << c.remote.value_or("(missing)");
  }
}

// Here the network is not switched off; what is left out is game_analytics::initialise, which
// launch() calls before its scene loads. The outcome is that of an offline launch: scenario 0 is
// stored and the decision key stays absent, so a later launch can still decide.
TEST(ABSplitTest, NotReadyConfigurationLeavesTheSplitUndecided) {
  testing_support::TestRuntime rt("ab-not-ready");
  writeFile(rt->options().dataDir / "remote_config.json", R"({"GLMisWorld":"1"})");
  // Online for a while, but the SDK was never initialised: no configuration arrives.
  services::analytics(*rt);
  rt->runFrames(3);
  rt.load("Splash", [](engine::Scene& s, engine::Runtime&) { s.root().createChild("AB").add<game::ABTestingScript>(); });
  rt->advanceFixed();
  EXPECT_FALSE(rt->prefs().hasKey(keys::GameLaunchMisWold));
  EXPECT_EQ(rt->prefs().getInt(keys::GameScenario, -1), 0);
}

// The network is turned off before initialize, so the frames that follow cannot bring the file's
// values in. Once it is back, one frame is enough and initialize is not called again.
TEST(GameAnalyticsRemoteConfigTest, ArrivesOnlyWithNetworkAndReadsDefaultsUntilThen) {
  testing_support::TestRuntime rt("ga-remote");
  writeFile(rt->options().dataDir / "remote_config.json", R"({"GLMisWorld":"1","YouTubeBtn":true})");
  rt.device->setNetworkReachable(false);
  auto& ga = services::analytics(*rt).gameAnalytics();
  ga.initialize();
  rt->runFrames(3);
  EXPECT_FALSE(ga.isRemoteConfigsReady());
  // The file already holds "1", but until the configuration is ready the caller's own default
  // comes back.
  EXPECT_EQ(ga.getRemoteConfigsValueAsString("GLMisWorld", "0"), "0");
  rt.device->setNetworkReachable(true);
  rt->advanceFixed();
  EXPECT_TRUE(ga.isRemoteConfigsReady());
  EXPECT_EQ(ga.getRemoteConfigsValueAsString("GLMisWorld", "0"), "1");
  // The file holds the JSON boolean true here, and the read turns it into the text "true".
  EXPECT_EQ(ga.getRemoteConfigsValueAsString("YouTubeBtn", "false"), "true");
  EXPECT_EQ(ga.getRemoteConfigsValueAsString("Missing", "d"), "d");
}

// Two rules meet here. Among the content folders the first one that has the file is used alone:
// "generated" has none, "content" gives "0", and the "9" in "later" is not read. The data folder
// is then laid over it key by key, so its YouTubeBtn wins while GLMisWorld stays "0".
TEST(RemoteConfigTest, ContentFileGivesDefaultsAndTheDataFolderOverrides) {
  const auto root = testing_support::freshDataDir("remote-config-files");
  writeFile(root / "generated" / "other.json", "{}");
  writeFile(root / "content" / "remote_config.json", R"({"GLMisWorld":"0","YouTubeBtn":"0"})");
  writeFile(root / "later" / "remote_config.json", R"({"GLMisWorld":"9"})");
  writeFile(root / "data" / "remote_config.json", R"({"YouTubeBtn":"1"})");
  const auto config = services::RemoteConfig::load({root / "generated", root / "content", root / "later"}, root / "data");
  EXPECT_EQ(config.value("GLMisWorld"), "0") << "first content folder with the file wins";
  EXPECT_EQ(config.value("YouTubeBtn"), "1") << "the data folder overrides";
  // A data file that does not parse is passed over without an exception, and the content folder's
  // "0" shows through again.
  writeFile(root / "data" / "remote_config.json", "not json");
  EXPECT_EQ(services::RemoteConfig::load({root / "content"}, root / "data").value("YouTubeBtn"), "0");
}

TEST(RemoteConfigTest, ShippedFileHoldsTheDefaults) {
  std::vector<std::filesystem::path> dirs;  // the build's content folders, "a:b"
  std::stringstream all(DRESSUP_CONTENT_DIRS);
  for (std::string d; std::getline(all, d, ':');) dirs.emplace_back(d);
  // The data folder is an empty path, so the values checked come from the content folders alone.
  const auto config = services::RemoteConfig::load(dirs, {});
  EXPECT_EQ(config.value("GLMisWorld"), "0");
  EXPECT_EQ(config.value("YouTubeBtn"), "0");
}

}  // namespace
