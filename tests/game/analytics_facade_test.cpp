// The AppMetrica facade: event names and nested parameter maps, the main-selection
// rows, the memory buckets and the facade's registration.
#include <gtest/gtest.h>

#include <functional>

#include "engine/log/log.h"
#include "game/analytics/app_metrica_calling.h"
#include "game/analytics/main_selection_events.h"
#include "game/analytics/memory_bucket.h"
#include "game/state/game_manager.h"
#include "services/analytics/analytics_services.h"
#include "support/test_runtime.h"

namespace {

using game::AppMetrica_Calling;
using nlohmann::json;

// Each test gets its own runtime whose Menu scene holds a single AppMetrica_Calling. The tests
// reach it through the class's static instance pointer, so the lookup other code would use is
// exercised as well.
class FacadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.load("Menu", [](engine::Scene& s, engine::Runtime&) { s.root().createChild("Analytics").add<AppMetrica_Calling>(); });
    rt->advanceFixed();  // start(): registers the instance
    facade = AppMetrica_Calling::instance;
    // A fatal assertion in SetUp makes gtest skip the test body, so the tests can use facade
    // without checking it for null.
    ASSERT_NE(facade, nullptr);
  }
  // The reference is to the service's live list, so back() is the newest record at the moment of
  // the call and a size read earlier does not change with it.
  const std::deque<services::AnalyticsRecord>& records() { return services::analytics(*rt).records(); }

  testing_support::TestRuntime rt{"analytics-facade"};
  // A plain pointer to a component the Menu scene holds. It must not be used once a test has
  // loaded another scene.
  AppMetrica_Calling* facade = nullptr;
};

// Each row pairs a call with the event name and parameters it must produce. Some operations are
// static and take the runtime, others go through the instance, and the lambdas hide that
// difference from the loop.
TEST_F(FacadeTest, EveryOperationSendsItsNameAndNestedMap) {
  using game::Scenes, game::selection, game::levelState, game::privacystate;
  engine::Runtime& r = *rt;
  struct Case {
    const char* what;
    std::function<void()> send;
    const char* event;
    // The braces build nested JSON objects: {{"MainSelection", {{"FreeMode", "start"}}}} is
    // {"MainSelection":{"FreeMode":"start"}}. A nullptr gives JSON null, which is what an event
    // without parameters must record.
    json params;
  } cases[] = {
      {"SendEvent_MainSelection", [&] { AppMetrica_Calling::SendEvent_MainSelection(r, "MainSelection", "FreeMode", "start"); },
       "Starvelle", {{"MainSelection", {{"FreeMode", "start"}}}}},
      {"RamEvent of 3500 MB", [&] { facade->RamEvent(game::memoryBucketText(3500)); }, "Ram", {{" 3 - 4", ""}}},
      {"ReportGameEvent", [&] { facade->ReportGameEvent(Scenes::MainSelection, selection::MultiPlayermode, levelState::Levelleaved); },
       "Quillanet", {{"MainSelection", {{"MultiPlayermode", "Levelleaved"}}}}},
      {"ReportPrivacyEvent", [&] { AppMetrica_Calling::ReportPrivacyEvent(r, Scenes::SplashLoading, privacystate::AdsPersonalized); },
       "GamePlay", {{"SplashLoading", {{"PrivacyPolicyPanle", "AdsPersonalized"}}}}},
      {"ReportEvent", [&] { AppMetrica_Calling::ReportEvent(r, "Tutorial Done"); }, "Tutorial Done", nullptr},
      {"AvailableRamEvent", [&] { facade->AvailableRamEvent("812"); }, "AvailableRam", {{"812", ""}}},
      {"TaskBaseANREvent", [&] { facade->TaskBaseANREvent("Wardrobe", "LoadSprites"); }, "ANR", {{"LoadSprites", "Wardrobe"}}},
      {"ANREvent", [&] { AppMetrica_Calling::ANREvent(r, "Splash"); }, "ANR", {{"Splash", ""}}},
      {"CrossPromotion", [&] { AppMetrica_Calling::CrossPromotion(r, "Clicked"); }, "CrossPromotion", {{"Clicked", ""}}},
      {"InternetEvent", [&] { AppMetrica_Calling::InternetEvent(r, "Offline"); }, "InternetStatus", {{"Offline", ""}}},
      {"AdNetworks", [&] { AppMetrica_Calling::AdNetworks(r, "AppLovin"); }, "AD-NetWorks", {{"AppLovin", ""}}},
      {"SendScanario", [&] { AppMetrica_Calling::SendScanario(r, "B"); }, "ABTest", {{"B", ""}}},
  };
  for (const auto& c : cases) {
    const std::size_t before = records().size();
    c.send();
    // Exactly one new record is required before back() is read. Otherwise a call that sent nothing
    // would be compared with the record of the row before it.
    ASSERT_EQ(records().size(), before + 1) << c.what;
    const auto& got = records().back();
    EXPECT_EQ(got.service, "AppMetrica") << c.what;
    EXPECT_EQ(got.call, "reportEvent") << c.what;
    EXPECT_EQ(got.event, c.event) << c.what;
    EXPECT_EQ(got.params, c.params) << c.what << ": " << got.params.dump();
  }
}

// Both memory events must log a fixed line and only then send, so one call adds two history
// entries: the line itself, then the entry written for the analytics call.
TEST_F(FacadeTest, MemoryEventsWriteTheKeyValueLineFirst) {
  const std::function<void()> sends[] = {[&] { facade->RamEvent("x"); }, [&] { facade->AvailableRamEvent("x"); }};
  for (const auto& send : sends) {
    const std::size_t logBefore = engine::log().history().size(), markBefore = engine::log().mark();
    send();
    const auto& history = engine::log().history();
    ASSERT_EQ(history.size(), logBefore + 2) << "the line and the services' own record of the call";
    EXPECT_EQ(history[logBefore].text, "keyValuePairs1");
    EXPECT_EQ(history[logBefore].kind, engine::LogKind::Log);
    // A record keeps the log mark at the time it was made. If the mark was 10 before the call, the
    // record must hold 11, meaning one line had already been written.
    EXPECT_EQ(records().back().logMark, markBefore + 1) << "the line comes before the event";
    // For the first call the full text is: analytics: AppMetrica reportEvent "Ram" {"x":""}.
    EXPECT_EQ(history[logBefore + 1].text, std::string("analytics: AppMetrica reportEvent \"") +
                                               records().back().event + "\" {\"x\":\"\"}");
  }
}

// Here call() picks the operation by its name given as text. ReportEvent uses the argument as the
// event name with no parameters; the other rows use it as a key with an empty value.
TEST_F(FacadeTest, SceneBindingsReachTheStaticOperations) {
  struct Case {
    const char* op;
    const char* event;
    json params;
  } cases[] = {
      {"ReportEvent", "hello", nullptr},           {"ANREvent", "ANR", {{"hello", ""}}},
      {"CrossPromotion", "CrossPromotion", {{"hello", ""}}}, {"InternetEvent", "InternetStatus", {{"hello", ""}}},
      {"AdNetworks", "AD-NetWorks", {{"hello", ""}}}, {"SendScanario", "ABTest", {{"hello", ""}}},
      {"RamEvent", "Ram", {{"hello", ""}}},        {"AvailableRamEvent", "AvailableRam", {{"hello", ""}}},
  };
  for (const auto& c : cases) {
    facade->call(c.op, std::string("hello"));
    EXPECT_EQ(records().back().event, c.event) << c.op;
    EXPECT_EQ(records().back().params, c.params) << c.op;
  }
}

TEST_F(FacadeTest, InstanceIsClearedWhenItsSceneGoes) {
  rt.load("Other", [](engine::Scene&, engine::Runtime&) {});
  // Only the static pointer is read here. It has to be null as soon as the new scene is loaded,
  // while the fixture's facade still holds the old address.
  EXPECT_EQ(AppMetrica_Calling::instance, nullptr);
}

TEST_F(FacadeTest, SdkIntIsTheDeviceApiLevel) {
  rt.device->setAndroidApiLevel(29);
  EXPECT_EQ(AppMetrica_Calling::GetSDKInt(*rt), 29);
  // A second level shows that the value is read from the device at each call and not kept from the
  // first one.
  rt.device->setAndroidApiLevel(34);
  EXPECT_EQ(AppMetrica_Calling::GetSDKInt(*rt), 34);
}

// The texts are compared exactly, including their uneven capitals: "start" and "Start", "Leaved"
// and "leaved" are different values in the recorded event. Changing one changes what is reported.
TEST_F(FacadeTest, MainSelectionMomentsSendTheirExactTexts) {
  using game::MainSelectionMoment;
  struct Case {
    MainSelectionMoment moment;
    // The flag decides the text for LevelCompletePanel and NextSelectionForAds, which appear with
    // both values. MultiplayerChosen reports the multiplayer name even with the flag set.
    bool freeMode;
    const char* selectionName;
    const char* status;
  } cases[] = {
      {MainSelectionMoment::FreeModeChosen, true, "FreeMode", "start"},
      {MainSelectionMoment::MultiplayerChosen, true, "MultiPlayer Mode", "Start"},
      {MainSelectionMoment::LevelCompletePanel, true, "FreeMode", "Complete"},
      {MainSelectionMoment::LevelCompletePanel, false, "MultiPlayer Mode", "Complete"},
      {MainSelectionMoment::GoMultiAds, false, "MultiPlayer Mode", "Leaved"},
      {MainSelectionMoment::NextSelectionForAds, true, "FreeMode", "Leaved"},
      {MainSelectionMoment::NextSelectionForAds, false, "MultiPlayer Mode", "leaved"},
      {MainSelectionMoment::MainSelectionGo, true, "FreeMode", "Leaved"},
  };
  auto& gm = game::GameManager::instance();
  // GameManager is shared beyond this fixture, so the flag is put back after the loop. The loop
  // uses EXPECT, which does not return early, so a failed row still reaches that restore.
  const bool savedFreeMode = gm.FreeMode;
  for (const auto& c : cases) {
    gm.FreeMode = c.freeMode;
    game::sendMainSelectionEvent(*rt, c.moment);
    EXPECT_EQ(records().back().event, "Starvelle");
    // The extra parentheses are needed: the macro would otherwise split its arguments at the
    // commas inside the braces.
    EXPECT_EQ(records().back().params, (json{{"MainSelection", {{c.selectionName, c.status}}}}))
        << static_cast<int>(c.moment) << " free=" << c.freeMode << ": " << records().back().params.dump();
  }
  gm.FreeMode = savedFreeMode;
}

// The rows sit on both sides of each boundary: 999 and 1000, 1999 and 2000, 2999 and 3000. The
// last one differs, since 4000 still belongs to " 3 - 4" and 4001 is the first "> 4". The leading
// space of the middle buckets is part of the text.
TEST(MemoryBucketTest, EverySizeHasExactlyOneBucket) {
  struct Case {
    int mb;
    const char* text;
  } cases[] = {{0, "< 1"},       {512, "< 1"},      {999, "< 1"},      {1000, " 1 - 2"}, {1999, " 1 - 2"},
               {2000, " 2 - 3"}, {2999, " 2 - 3"},  {3000, " 3 - 4"},  {3500, " 3 - 4"}, {4000, " 3 - 4"},
               {4001, "> 4"},    {6000, "> 4"}};
  for (const auto& c : cases) EXPECT_EQ(game::memoryBucketText(c.mb), c.text) << c.mb;
}

}  // namespace
