// A failing analytics SDK never stops play: the failure is caught and written to the
// debug log, and later calls go through again.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/log/log.h"
#include "game/analytics/app_metrica_calling.h"
#include "game/analytics/firebasecall.h"
#include "game/analytics/game_analytics_calls.h"
#include "services/analytics/analytics_services.h"
#include "support/test_runtime.h"

namespace {

using game::AppMetrica_Calling;

// Stands in for an SDK that fails on every record. It counts before it throws, so the count is the
// number of records that reached the sink.
class ThrowingSink : public services::AnalyticsSink {
 public:
  void record(const std::string&, const std::string&, const std::string&, const nlohmann::json&) override {
    ++calls;
    throw std::runtime_error("sink down");
  }
  int calls = 0;
};

// Looks for a line with exactly this text, starting at a mark taken earlier, so that lines from
// previous steps do not count. With the mark at the end of the log the answer is false.
bool logHas(std::size_t from, const std::string& text) {
  const auto& h = engine::log().history();
  for (std::size_t i = from; i < h.size(); ++i)
    if (h[i].text == text) return true;
  return false;
}

// The scene starts with the default sink, and a test breaks it when it chooses. That lets a call
// begin while the SDK works and finish after it has failed.
class FailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.load("Level", [](engine::Scene& s, engine::Runtime&) {
      auto& o = s.root().createChild("Analytics");
      o.add<AppMetrica_Calling>();
      o.add<game::firebasecall>();
    });
    rt->advanceFixed();
  }
  void breakSink() {
    auto sink = std::make_unique<ThrowingSink>();
    // The plain pointer is taken before the move, because the unique_ptr is empty afterwards.
    throwing = sink.get();
    services::analytics(*rt).setSink(std::move(sink));
  }
  testing_support::TestRuntime rt{"analytics-failure"};
  // The analytics services own the sink. This pointer is for reading the count and must not be
  // used once setSink has put another sink in place.
  ThrowingSink* throwing = nullptr;
};

// The two operations log the same exception differently: one with its type name in front, the
// other with the message alone. logHas compares whole lines, so neither form passes for the other.
TEST_F(FailureTest, MainSelectionLogsTheFullDescriptionAndReportEventTheMessage) {
  struct Case {
    const char* what;
    std::function<void()> send;
    const char* logged;
  } cases[] = {
      {"SendEvent_MainSelection",
       [&] { AppMetrica_Calling::SendEvent_MainSelection(*rt, "MainSelection", "FreeMode", "start"); },
       "std::runtime_error: sink down"},
      {"ReportEvent", [&] { AppMetrica_Calling::ReportEvent(*rt, "x"); }, "sink down"},
  };
  breakSink();
  for (const auto& c : cases) {
    const std::size_t from = engine::log().history().size();
    EXPECT_NO_THROW(c.send()) << c.what;
    EXPECT_TRUE(logHas(from, c.logged)) << c.what;
  }
}

// Follows a running total of records that reach the broken sink: 6 from the table, 3 from the
// Firebase start, 1 from a later event. A total that falls short means a call was skipped after an
// earlier failure.
TEST_F(FailureTest, EveryOtherCallIsGuardedAndPlayGoesOn) {
  auto* facade = AppMetrica_Calling::instance;
  auto* firebase = game::firebasecall::Instance;
  ASSERT_NE(facade, nullptr);
  ASSERT_NE(firebase, nullptr);
  firebase->OnFireBase();  // asked while the SDK works; it breaks before the answer
  breakSink();
  const std::function<void()> calls[] = {
      [&] { facade->RamEvent("< 1"); },
      [&] { facade->ReportGameEvent(game::Scenes::MainSelection, game::selection::FreeMode, game::levelState::LevelStart); },
      [&] { AppMetrica_Calling::ANREvent(*rt, "a"); },
      [&] { game::game_analytics::initialise(*rt); },
      [&] { game::game_analytics::levelStarted(*rt, true); },
      [&] { game::game_analytics::setMemoryClass(*rt, "4GB"); },
  };
  for (const auto& call : calls) EXPECT_NO_THROW(call());
  // One for each entry in the table. The Firebase dependency check was recorded before the sink
  // broke and is not counted.
  EXPECT_EQ(throwing->calls, 6);
  // The Firebase start goes on when each of its calls fails.
  rt->runFrames(2);
  // 6 + 3: the three calls are guarded one by one. A single guard around them would stop at the
  // first failure and leave the total at 7.
  EXPECT_EQ(throwing->calls, 9) << "collection, user property, level start";
  EXPECT_TRUE(firebase->firebaseInitialized);
  EXPECT_NO_THROW(firebase->Event("after"));
  // The tenth record shows that the behaviour counts as started in spite of the failures, since an
  // event before the start would go to the log alone.
  EXPECT_EQ(throwing->calls, 10);
  // With the default sink back, events are recorded again.
  services::analytics(*rt).setSink(nullptr);
  AppMetrica_Calling::ReportEvent(*rt, "recovered");
  // ASSERT, because back() on an empty list is undefined.
  ASSERT_FALSE(services::analytics(*rt).records().empty());
  EXPECT_EQ(services::analytics(*rt).records().back().event, "recovered");
}

TEST(JsonLinesFailureTest, AnUnwritableFileIsLoggedAndTheRecordKept) {
  testing_support::TestRuntime rt("analytics-unwritable");
  // A folder where the file should be: it cannot be opened for writing.
  std::filesystem::create_directories(rt->options().dataDir / services::kAnalyticsFile);
  const std::size_t from = engine::log().history().size();
  AppMetrica_Calling::ReportEvent(*rt, "lost line");
  // A reference to the live history, so the second loop below also sees the lines that the second
  // event adds.
  const auto& h = engine::log().history();
  ASSERT_GT(h.size(), from);
  EXPECT_NE(h.back().text.find("cannot open"), std::string::npos) << h.back().text;
  // One warning names the reason.
  int warnings = 0;
  for (std::size_t i = from; i < h.size(); ++i)
    if (h[i].kind == engine::LogKind::Warning && h[i].text.find("Is a directory") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
  AppMetrica_Calling::ReportEvent(*rt, "second lost line");
  // Runs again over the same stretch of the log, now with both events in it, and takes one off for
  // each match. One warning gives 1 - 1 = 0; a second warning would give -1.
  for (std::size_t i = from; i < h.size(); ++i)
    if (h[i].kind == engine::LogKind::Warning && h[i].text.find("analytics records are not written") != std::string::npos) --warnings;
  EXPECT_EQ(warnings, 0) << "warned once, not per record";
  // The records in memory do not depend on the file, so both events are there although neither
  // line could be written.
  ASSERT_EQ(services::analytics(*rt).records().size(), 2u);
  EXPECT_EQ(services::analytics(*rt).records()[0].event, "lost line");
}

// A parameter value has to be text or a further map of such values. The bad ones are an array, a
// number, a boolean one level down and a bare text in place of the outer map.
TEST(AppMetricaServiceTest, RejectsParametersThatAreNotNestedTextMaps) {
  // Filled by the callback that the service sends through. It holds one entry at the end, so the
  // four rejected calls threw before sending anything.
  std::vector<nlohmann::json> sent;
  services::AppMetricaService service(
      [&](const std::string&, const std::string&, const nlohmann::json& p) { sent.push_back(p); });
  const nlohmann::json bad[] = {nlohmann::json::array({"a"}), {{"a", 1}}, {{"a", {{"b", true}}}}, "text"};
  for (const auto& p : bad) EXPECT_THROW(service.reportEvent("e", p), std::invalid_argument) << p.dump();
  // Maps may go deeper than two levels and stand next to plain text: this is {"a": {"b": {"c":
  // ""}}, "d": "e"}.
  const nlohmann::json good = {{"a", {{"b", {{"c", ""}}}}}, {"d", "e"}};
  service.reportEvent("e", good);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], good);
}

}  // namespace
