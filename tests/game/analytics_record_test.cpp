// What the stand-ins record: the JSON lines file and the script checks built on it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/script/script_runner.h"
#include "game/analytics/analytics_script_commands.h"
#include "game/analytics/app_metrica_calling.h"
#include "game/analytics/game_analytics_calls.h"
#include "services/analytics/analytics_services.h"
#include "support/test_runtime.h"

namespace {

using game::AppMetrica_Calling;

// Five calls through three services give five lines in the order of the calls. The file is read
// while the runtime is still alive, so each line has to be written out when its call is recorded
// and not at shutdown.
TEST(AnalyticsFileTest, OneParseableLinePerCall) {
  testing_support::TestRuntime rt("analytics-jsonl");
  rt->runFrames(30);  // half a second: the time stamp is real seconds
  AppMetrica_Calling::SendEvent_MainSelection(*rt, "MainSelection", "MultiPlayer Mode", "Start");
  game::game_analytics::initialise(*rt);
  game::game_analytics::levelCompleted(*rt, false);
  services::analytics(*rt).firebase().logEvent("caf\xc3\xa9");
  // The byte ff can never occur in UTF-8. It is expected back as the replacement character, bytes
  // ef bf bd, so one bad text neither loses its line nor makes it unreadable.
  AppMetrica_Calling::ReportEvent(*rt, "bad \xff byte");

  std::ifstream in(rt->options().dataDir / "analytics.jsonl");
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) {
    // With exceptions turned off a bad line gives a discarded value, and the check below can then
    // print the line itself.
    auto j = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << line;
    lines.push_back(j);
  }
  // ASSERT, because the loop below uses the line number as an index into the five expected
  // entries.
  ASSERT_EQ(lines.size(), 5u);
  ASSERT_EQ(services::analytics(*rt).records().size(), 5u);
  struct Want {
    const char* service;
    const char* call;
    const char* event;
  } want[] = {{"AppMetrica", "reportEvent", "Starvelle"},
              {"GameAnalytics", "initialize", "initialize"},
              {"GameAnalytics", "addProgressionEvent", "Complete:MultiplayerMode"},
              {"Firebase", "logEvent", "caf\xc3\xa9"},
              {"AppMetrica", "reportEvent", "bad \xef\xbf\xbd byte"}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["service"], want[i].service) << i;
    EXPECT_EQ(lines[i]["call"], want[i].call) << i;
    EXPECT_EQ(lines[i]["event"], want[i].event) << i;
    EXPECT_NEAR(lines[i]["time"].get<double>(), 0.5, 1e-6) << i;
  }
  EXPECT_EQ(lines[0]["params"], (nlohmann::json{{"MainSelection", {{"MultiPlayer Mode", "Start"}}}}));
  // levelCompleted with false reports "MultiplayerMode", and the score travels as the number 1,
  // not as text.
  EXPECT_EQ(lines[2]["params"], (nlohmann::json{{"status", "Complete"}, {"progression", "MultiplayerMode"}, {"score", 1}}));
  EXPECT_TRUE(lines[4]["params"].is_null());
}

// Runs short scripts against a runtime that has the facade in its scene. The runner is built from
// the runtime and the output stream, so it is declared after both; members are constructed in the
// order of declaration.
class ScriptCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.load("Menu", [](engine::Scene& s, engine::Runtime&) { s.root().createChild("Analytics").add<AppMetrica_Calling>(); });
    game::addAnalyticsScriptCommands(runner);
  }
  // Empties the output first, so a failure message shows what this script printed and nothing from
  // earlier ones.
  int run(const std::string& text) {
    out.str({});
    return runner.runText(text, "t.script");
  }
  testing_support::TestRuntime rt{"analytics-script"};
  std::ostringstream out;
  engine::script::ScriptRunner runner{*rt, out};
};

// The result is 0 when the checks hold, 1 when one fails, and 2 when the command itself is wrong,
// as with an unknown service or unreadable parameters. Checks look back only to the start of their
// own script: "before" was sent by the test and is not found, and the " 3 - 4" sent by one script
// does not satisfy the next, which sends "< 1" and gets 1.
TEST_F(ScriptCommandsTest, ChecksEventsSentSinceTheScriptStarted) {
  AppMetrica_Calling::ReportEvent(*rt, "before");
  AppMetrica_Calling::SendEvent_MainSelection(*rt, "MainSelection", "FreeMode", "start");
  struct Case {
    const char* script;
    int result;
  } cases[] = {
      {"call AppMetrica_Calling.ReportEvent hello\nexpect-event AppMetrica hello", 0},
      {"expect-no-event AppMetrica before", 0},
      {"expect-event AppMetrica before", 1},
      {"expect-no-event AppMetrica Starvelle", 0},
      {"call AppMetrica_Calling.RamEvent \" 3 - 4\"\nexpect-event AppMetrica Ram \"{' 3 - 4':''}\"", 0},
      {"call AppMetrica_Calling.RamEvent \"< 1\"\nexpect-event AppMetrica Ram \"{' 3 - 4':''}\"", 1},
      {"call AppMetrica_Calling.ReportEvent x\nexpect-no-event AppMetrica x", 1},
      {"call AppMetrica_Calling.ReportEvent x\nexpect-no-event Firebase x", 0},
      {"call AppMetrica_Calling.ReportEvent x\nexpect-event Firebase x", 1},
      {"expect-event Nobody x", 2},
      {"expect-event AppMetrica x {not json", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(run(c.script), c.result) << c.script << "\n" << out.str();
}

// Single quotes spare a script from escaping double ones, and ordinary JSON is still accepted. An
// apostrophe inside a text is written \', so 'it\'s' gives "it's". The text "null" is a successful
// parse holding JSON null, unlike the unfinished map at the end, which gives no value.
TEST_F(ScriptCommandsTest, ParametersMayBeWrittenWithSingleQuotes) {
  struct Case {
    const char* text;
    nlohmann::json want;
  } cases[] = {
      {"{'MainSelection':{'MultiPlayer Mode':'Start'}}", {{"MainSelection", {{"MultiPlayer Mode", "Start"}}}}},
      {R"({"a":"b"})", {{"a", "b"}}},
      {R"({'it\'s':''})", {{"it's", ""}}},
      {"null", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(game::parseScriptJson(c.text), c.want) << c.text;
  EXPECT_FALSE(game::parseScriptJson("{'a'").has_value());
}

}  // namespace
