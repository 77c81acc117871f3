// The window script's commands and timing, and the frame clock of the window loop.
#ifdef DRESSUP_HAVE_WINDOW
#include <gtest/gtest.h>

#include <sstream>

#include "engine/platform/sdl/frame_clock.h"
#include "engine/platform/window_script.h"

namespace engine {
namespace {

// Feeds script text to the parser and chosen times to the script, the frame clock and the pacer,
// so no test has to sleep. Parsing yields a script or fills the error with "t.script", the line
// number and the reason. A parsed script is then stepped with rising times and hands out the
// actions due in each frame.
std::optional<WindowScript> parse(const std::string& text, std::string& error) {
  std::istringstream in(text);
  return WindowScript::parse(in, "t.script", error);
}

TEST(WindowScriptTest, RejectsBadLinesNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"jump 1 2", "t.script:1: unknown command 'jump'"},
      {"# comment\n\ntap 1", "t.script:3: tap takes two numbers (X Y) or an object's name"},
      {"tap Go now", "t.script:1: tap takes two numbers (X Y) or an object's name"},
      {"tap 1 two", "t.script:1: tap takes two numbers (X Y) or an object's name"},
      {"wait -1", "t.script:1: wait takes seconds (0 or more)"},
      {"wait soon", "t.script:1: wait takes seconds (0 or more)"},
      {"key home", "t.script:1: key takes one of escape, space, tab, enter, up, down, left, right, a..z, after ctrl+ or shift+"},
      {"key ctrl+", "t.script:1: key takes one of escape, space, tab, enter, up, down, left, right, a..z, after ctrl+ or shift+"},
      {"shot", "t.script:1: shot takes one file name"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left by the case before cannot satisfy the comparison.
    std::string error;
    EXPECT_FALSE(parse(c.text, error).has_value()) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

using Kind = WindowScriptAction::Kind;

TEST(WindowScriptTest, PlaysCommandsFrameByFrame) {
  std::string error;
  auto script = parse("tap 10 -20   # the button\nwait 0.5\nshot a.png\nkey escape\nshot b.png\n", error);
  ASSERT_TRUE(script) << error;
  std::vector<WindowScriptAction> out;
  // Clears the list first, so the count and out[0] belong to this step alone.
  auto stepAt = [&](double t) {
    out.clear();
    script->step(t, out);
    return out.size();
  };
  ASSERT_EQ(stepAt(0.0), 1u);
  EXPECT_EQ(out[0].kind, Kind::PointerDown);
  EXPECT_EQ(out[0].at.x, 10);
  EXPECT_EQ(out[0].at.y, -20);
  ASSERT_EQ(stepAt(0.016), 1u);  // released a frame later
  EXPECT_EQ(out[0].kind, Kind::PointerUp);
  EXPECT_EQ(stepAt(0.033), 0u);  // the wait starts here and runs until 0.533
  // Half a second after the script began, but only 0.467 s into the wait.
  EXPECT_EQ(stepAt(0.5), 0u);
  ASSERT_EQ(stepAt(0.54), 2u);  // the picture, then the key, then a frame for the key to be seen
  EXPECT_EQ(out[0].kind, Kind::Shot);
  EXPECT_EQ(out[0].text, "a.png");
  EXPECT_EQ(out[1].kind, Kind::Key);
  EXPECT_EQ(out[1].text, "escape");
  // The key ended that frame's actions, so the shot of b.png is still to come.
  EXPECT_FALSE(script->finished());
  ASSERT_EQ(stepAt(0.56), 1u);
  EXPECT_EQ(out[0].text, "b.png");
  EXPECT_TRUE(script->finished());
  EXPECT_EQ(stepAt(0.6), 0u);
}

TEST(WindowScriptTest, AnEmptyScriptIsFinishedAtOnce) {
  std::string error;
  auto script = parse("# nothing\n", error);
  ASSERT_TRUE(script);
  EXPECT_TRUE(script->finished());
}

TEST(FrameClockTest, TellsRealTimeButCapsStalls) {
  using namespace std::chrono;
  FrameClock clock;
  // Read once; the later ticks are offsets from it, which keeps the expected values exact.
  const auto t0 = steady_clock::now();
  EXPECT_EQ(clock.tick(t0), FrameClock::kFrameMicros);  // nothing to measure yet: one frame
  EXPECT_EQ(clock.tick(t0 + microseconds(20000)), 20000);
  EXPECT_EQ(clock.tick(t0 + microseconds(20000) + seconds(3)), FrameClock::kMaxFrameMicros);
  // Measured from the real time of the stalled tick, not from the capped time; otherwise the rest
  // of the 3 s would show up here.
  EXPECT_EQ(clock.tick(t0 + microseconds(20000) + seconds(3) + microseconds(16000)), 16000);
}

TEST(FrameClockTest, PacerWaitsOutTheRestOfTheFrame) {
  using namespace std::chrono;
  const auto start = steady_clock::now();
  EXPECT_EQ(FramePacer::remaining(start, start + microseconds(5000)).count(), FrameClock::kFrameMicros - 5000);
  // Past the end of the frame the wait is zero, not negative.
  EXPECT_EQ(FramePacer::remaining(start, start + microseconds(25000)).count(), 0);
}

}  // namespace
}  // namespace engine
#endif
