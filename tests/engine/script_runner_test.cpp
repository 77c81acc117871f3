// The script language: parsing, failing checks with their line, script errors.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/script/script_parser.h"
#include "engine/script/script_runner.h"
#include "support/test_runtime.h"

namespace {

using namespace engine;
using testing_support::TestRuntime;

// The component the scripts below drive. Its fields cover a flag, a number, a text and an object
// reference, and its operations take none, one or several arguments. Scripts address it by its
// registered name, TestSwitch, while the tests name the object that carries it Switch.
class Switch : public Behaviour {
 public:
  bool on = false;
  int count = 0;
  Ref<SceneObject> panel;
  // The strings given here are the names scripts write after "TestSwitch.", so changing one breaks
  // the script texts below. Argument kinds follow from the method signatures: `place` comes out as
  // object, bool, float.
  static void describe(TypeBuilder<Switch>& t) {
    t.field("on", &Switch::on).field("count", &Switch::count).field("label", &Switch::label).field("panel", &Switch::panel)
        .op("Flip", &Switch::flip).op("Add", &Switch::add).op("AddNamed", &Switch::addNamed).op("Place", &Switch::place)
        .op("Say", &Switch::say);
  }
  void say(const std::string& text) { log().info(text); }
  std::string label;
  // Keeps the panel's active state equal to `on` after each flip. The panel may be unset, as in
  // the tests that add a bare Switch, and then only the flag changes.
  void flip() {
    on = !on;
    if (panel) panel->setActive(on);
  }
  void add(int n) { count += n; }
  void addNamed(int n, const std::string& name) {
    count += n;
    label = name;
  }
  // Puts all three arguments into `label` so that one field check covers them. The scale is
  // multiplied by ten and cut to an integer: Panel, true, 1.5 gives "Panel shown at 15".
  void place(SceneObject* where, bool show, float scale) {
    label = where->name() + (show ? " shown at " : " hidden at ") + std::to_string(static_cast<int>(scale * 10));
  }
};
DRESSUP_COMPONENT(Switch, "TestSwitch")

TEST(ScriptParserTest, SplitsWordsQuotesAndComments) {
  std::vector<script::ParseError> errors;
  auto lines = script::parseScript("wait 1.5\n\n# comment only\nexpect-text Title \"Hello world\"  # trailing\nset-pref-text K \"a # b\"\n", errors);
  ASSERT_TRUE(errors.empty());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].number, 1);
  EXPECT_EQ(lines[1].number, 4);
  EXPECT_EQ(lines[1].words, (std::vector<std::string>{"expect-text", "Title", "Hello world"}));
  EXPECT_EQ(lines[2].words[2], "a # b");
  // An unclosed quote adds to the same error list, which the ASSERT above showed to be empty, so
  // exactly one entry is expected.
  script::parseScript("tap \"open\n", errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].line, 1);
}

struct ScriptCase {
  const char* script;
  // 0 when the script runs and its checks hold, 1 when a check fails, 2 when the script cannot be
  // carried out: an unknown command, bad arguments or an object that does not exist.
  int exitCode;
  const char* output;  // expected in the runner's output
};

class ScriptRunnerTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptRunnerTest, ExitCodeAndMessage) {
  TestRuntime rt("script-runner");
  rt.load("S", [](Scene& s, Runtime&) {
    auto& panel = s.root().createChild("Panel");
    // Starts inactive to match `on` being false, so the first Flip turns both on.
    panel.setActive(false);
    auto& sw = s.root().createChild("Switch").add<Switch>();
    sw.panel = Ref<SceneObject>(&panel);
  });
  std::ostringstream out;
  script::ScriptRunner runner(*rt, out);
  EXPECT_EQ(runner.runText(GetParam().script, "t.script"), GetParam().exitCode) << out.str();
  // An empty expected text is found in any output, so the cases that succeed are judged by their
  // exit code alone.
  EXPECT_NE(out.str().find(GetParam().output), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptRunnerTest,
    ::testing::Values(
        ScriptCase{"call TestSwitch.Flip\nexpect-active Panel true\nexpect-field TestSwitch.on true\n", 0, ""},
        ScriptCase{"expect-active Panel false\ncall TestSwitch.Add 3\nexpect-field TestSwitch.count 4\n", 1,
                   "t.script:3: expect-field failed: TestSwitch.count is 3, expected 4"},
        ScriptCase{"call TestSwitch.Flip\nexpect-active TestSwitch.panel true\n", 0, ""},
        ScriptCase{"frames 2\nfly away\n", 2, "t.script:2: unknown command 'fly'"},
        ScriptCase{"wait\n", 2, "t.script:1: 'wait' takes 1 arguments, got 0"},
        ScriptCase{"expect-active Nowhere true\n", 2, "t.script:1: expect-active: no object 'Nowhere'"},
        ScriptCase{"call TestSwitch.Add many\n", 2, "expected an integer argument"},
        ScriptCase{"set-pref Coins 5\nexpect-pref Coins 5\nexpect-no-pref Other\nexpect-pref-range Coins 6 9\n", 1,
                   "t.script:4: expect-pref-range failed"},
        // Operations of several arguments.
        ScriptCase{"call TestSwitch.AddNamed 2 \"two words\"\nexpect-field TestSwitch.count 2\nexpect-field TestSwitch.label \"two words\"\n"
                   "call TestSwitch.Place Panel true 1.5\nexpect-field TestSwitch.label \"Panel shown at 15\"\n", 0, ""},
        ScriptCase{"call TestSwitch.AddNamed 2\n", 2, "AddNamed takes 2 arguments, got 1"},
        ScriptCase{"call TestSwitch.Place Panel maybe 1\n", 2, "argument 2: expected true or false"},
        ScriptCase{"call TestSwitch.Add 1 2\n", 2, "Add takes an integer, got 2 arguments"},
        // Live objects by name or by behaviour.
        ScriptCase{"expect-count TestSwitch 1\nexpect-count Panel 0\ncall TestSwitch.Flip\nexpect-count Panel 1\nexpect-count Nothing 0\n", 0, ""},
        ScriptCase{"expect-count Switch 2\n", 1, "t.script:1: expect-count failed: live objects named Switch: 1, expected 2"},
        // Numbers no command means.
        ScriptCase{"wait nan\n", 2, "t.script:1: wait: expected seconds, got 'nan'"},
        ScriptCase{"wait inf\n", 2, "expected seconds, got 'inf'"},
        ScriptCase{"wait 1e308\n", 2, "expected seconds from 0 to 86400, got '1e308'"},
        ScriptCase{"wait -1\n", 2, "expected seconds from 0 to 86400"},
        ScriptCase{"timescale 1e30\n", 2, "expected a time scale from 0 to 100, got '1e30'"},
        ScriptCase{"frames -5\n", 2, "expected a frame count from 0"}));

TEST(ScriptRunnerTest, AFolderIsNotAScript) {
  TestRuntime rt("script-folder");
  std::ostringstream out;
  script::ScriptRunner runner(*rt, out);
  const auto dir = std::filesystem::temp_directory_path();
  EXPECT_EQ(runner.runFile(dir), 2);
  EXPECT_NE(out.str().find("not a script file (a folder)"), std::string::npos) << out.str();
  // A path that does not exist gives the same exit code as a folder.
  EXPECT_EQ(runner.runFile(dir / "no-such-script-file.script"), 2);
}

// A binding cannot pass several arguments, so an operation of several is refused when the scene loads.
TEST(ScriptRunnerTest, OperationsOfSeveralArgumentsAreNotBindable) {
  const TypeInfo* type = TypeRegistry::instance().find("TestSwitch");
  ASSERT_NE(type, nullptr);
  const OperationInfo* op = type->operation("Place");
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->args, (std::vector<ArgKind>{ArgKind::Object, ArgKind::Bool, ArgKind::Float}));
  // `call` takes a single OpArg, so an operation of three arguments must throw here rather than
  // run with two of them missing.
  EXPECT_THROW(op->call(*type->create(), OpArg{}), FieldError);
}

TEST(ScriptRunnerTest, ChecksRunAfterAllCommandsAreKnown) {
  TestRuntime rt("script-runner-precheck");
  Switch* sw = nullptr;
  // The builder hands the component out through `sw`, so the test can look at it directly instead
  // of through a script check.
  rt.load("S", [&](Scene& s, Runtime&) { sw = &s.root().createChild("Switch").add<Switch>(); });
  ASSERT_NE(sw, nullptr);
  std::ostringstream out;
  script::ScriptRunner runner(*rt, out);
  // The typo on line 2 stops the script before line 1 changes anything.
  EXPECT_EQ(runner.runText("call TestSwitch.Flip\nexpect-feild TestSwitch.on true\n", "t.script"), 2);
  EXPECT_FALSE(sw->on);
}

// With the log's history full, each new line pushes older ones out: the log checks
// still see the lines said since the script started, and only those.
TEST(ScriptRunnerTest, LogChecksSeeTheScriptsOwnLinesWhenTheHistoryIsFull) {
  TestRuntime rt("script-log-full");
  rt.load("S", [](Scene& s, Runtime&) { s.root().createChild("Switch").add<Switch>(); });
  // Twenty lines fill a history of twenty exactly, so the line Say logs must push an old one out.
  // A start position remembered as an index into the history would then miss the script's own
  // line.
  log().setHistoryLimit(20);
  for (int i = 0; i < 20; ++i) log().info("an older line");
  std::ostringstream out;
  script::ScriptRunner runner(*rt, out);
  EXPECT_EQ(runner.runText("call TestSwitch.Say \"said in the script\"\nexpect-log \"said in the script\"\n"
                           "expect-no-log \"an older line\"\n",
                           "t.script"),
            0)
      << out.str();
  // The log is shared by the whole process, so the limit is put back for later tests. The check
  // above is an EXPECT, so this line runs even when it fails.
  log().setHistoryLimit(Log::kDefaultHistoryLimit);
}

TEST(SceneLoadingTest, BackgroundLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
  TestRuntime rt("async-load");
  rt.load("First", [](Scene& s, Runtime&) { s.root().createChild("A"); });
  // This scene is built by a function rather than read from a file; the hold at 0.9 must work the
  // same for it.
  rt->scenes().add("Second", std::make_shared<FunctionSceneSource>([](Scene& s, Runtime&) { s.root().createChild("B"); }));
  auto op = rt->scenes().loadAsync("Second");
  op->allowSceneActivation = false;
  rt->runFrames(10);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(rt->activeSceneName(), "First");
  op->allowSceneActivation = true;
  rt->advanceFixed();
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(rt->activeSceneName(), "Second");
  EXPECT_NE(rt->find("B"), nullptr);
  // Index 0 is First, which was registered before Second. The change is only asked for here and is
  // made by the next frame.
  rt->scenes().load(0);  // by build index
  rt->advanceFixed();
  EXPECT_EQ(rt->activeSceneName(), "First");
}

}  // namespace
