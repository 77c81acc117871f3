// SDL events into the runtime's input: canvas mapping, mouse, fingers, keys, quit.
#ifdef DRESSUP_HAVE_WINDOW
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/platform/key_names.h"
#include "engine/platform/sdl/sdl_input.h"

namespace engine {
namespace {

// Builds bare SDL events by hand, passes them to SdlInput and reads the outcome from an Input, so
// no window or SDL event queue takes part. The fixture's feed hands one event to SdlInput::handle,
// which queues pointer events or changes key state in the shared Input, and frame then collects
// what has queued up. The key tests call frame before they ask about keys, because a press or a
// release is reported for a single frame. Key names and background changes are looked up through
// static functions that need none of this state.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// A motion event carries no button here, so whether it becomes a pointer move depends on an
// earlier press that SdlInput remembers.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, not as pixels: 0.5, 0.5 is the middle
// whatever the window's size. Tests that care only about ids and counts leave it there.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x = 0.5f, float y = 0.5f) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The modifiers stay zero from the initialiser, so these are plain keys. A non-zero repeat marks
// the presses SDL sends while a key is held.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

class SdlInputFixture : public ::testing::Test {
 protected:
  // Window and drawable have the same size, half the 1080 by 1920 canvas, so one window point is
  // two canvas units and there are no bars.
  void SetUp() override { sdl.setViewport(540, 960, 540, 960); }
  // handle returns true when the event asks to quit, so each event fed this way is also checked
  // not to end the game.
  void feed(const SDL_Event& e, bool multiTouch = true) { EXPECT_FALSE(sdl.handle(e, input, multiTouch)); }
  // Starts a new input frame: it hands over the pointer events queued since the last call and
  // moves the key states on, so some tests call it for that effect alone.
  std::vector<PointerInput> frame() { return input.beginFrame(); }

  SdlInput sdl;
  Input input;
};

// The canvas has its origin in the centre and y pointing up, while window points start at the top
// left with y down. Each point is mapped there and back, so the two functions must stay inverses
// of each other.
TEST_F(SdlInputFixture, WindowPointsMapToCanvasCoordinates) {
  struct Case {
    const char* name;
    int windowW, windowH, drawableW, drawableH;
    float x, y;
    Vec2 canvas;
  };
  // In the wide case the canvas is fitted by height: 960 / 1920 = 0.5, so it is 540 wide and
  // leaves bars of (1000 - 540) / 2 = 230. Window x 230 is therefore the canvas's left edge, -540.
  // On the high-density screen the points are first doubled to pixels: 135 becomes 270, which is
  // -270 from the centre.
  const Case cases[] = {
      {"centre", 540, 960, 540, 960, 270, 480, {0, 0}},
      {"top-left corner", 540, 960, 540, 960, 0, 0, {-540, 960}},
      {"bottom-right corner", 540, 960, 540, 960, 540, 960, {540, -960}},
      {"high-density screen", 540, 960, 1080, 1920, 135, 720, {-270, -480}},
      {"wide window: bars at the sides", 1000, 960, 1000, 960, 230, 480, {-540, 0}},
      {"tall window: bars above and below", 540, 1200, 540, 1200, 270, 120, {0, 960}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sdl.setViewport(c.windowW, c.windowH, c.drawableW, c.drawableH);
    const Vec2 got = sdl.windowToCanvas(c.x, c.y);
    EXPECT_NEAR(got.x, c.canvas.x, 0.5f);
    EXPECT_NEAR(got.y, c.canvas.y, 0.5f);
    const Vec2 back = sdl.canvasToWindow(got);
    EXPECT_NEAR(back.x, c.x, 0.01f);
    EXPECT_NEAR(back.y, c.y, 0.01f);
  }
}

// Six events go in and three come out: the hover, the repeated press and the motion after the
// release are dropped. The move to x 405 is 135 points right of the centre, so 270 canvas units;
// the release at y 240 is 240 points above it, so 480.
TEST_F(SdlInputFixture, MouseDragIsOnePointer) {
  feed(mouseMotion(10, 10));  // hovering is not a pointer event
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 270, 480));
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 270, 480));  // a second press without release
  feed(mouseMotion(405, 480));
  feed(mouseButton(SDL_MOUSEBUTTONUP, 405, 240));
  feed(mouseMotion(0, 0));
  const auto events = frame();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].phase, PointerPhase::Down);
  EXPECT_EQ(events[1].phase, PointerPhase::Move);
  EXPECT_NEAR(events[1].position.x, 270, 0.5f);
  EXPECT_EQ(events[2].phase, PointerPhase::Up);
  EXPECT_NEAR(events[2].position.y, 480, 0.5f);
  EXPECT_EQ(input.touchCount(), 0);  // the mouse is no finger
}

TEST_F(SdlInputFixture, IgnoresOtherButtonsAndMiceMadeUpFromTouches) {
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_RIGHT));
  // SDL also sends mouse events for touches, marked with this mouse id. Taking them would count
  // one finger twice, as itself and as the mouse.
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  feed(mouseMotion(120, 100, SDL_TOUCH_MOUSEID));
  EXPECT_TRUE(frame().empty());
}

// In single-touch mode a gesture lasts from the first finger down until no finger is left. Lifting
// the first finger does not pass its role to another one, so fingers still down must be tracked
// even while they are ignored.
TEST_F(SdlInputFixture, FingersPointAndCount) {
  struct Step {
    Uint32 type;
    SDL_FingerID finger;
    int touchCount;
    int pointerEvents;  // queued by this step
  };
  struct Case {
    const char* name;
    bool multiTouch;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"multi-touch: every finger counts",
       true,
       {{SDL_FINGERDOWN, 1, 1, 1},
        {SDL_FINGERDOWN, 2, 2, 1},
        {SDL_FINGERMOTION, 2, 2, 1},
        {SDL_FINGERUP, 1, 1, 1},
        {SDL_FINGERUP, 2, 0, 1}}},
      {"single touch: only the first finger of a gesture counts",
       false,
       {{SDL_FINGERDOWN, 1, 1, 1},
        {SDL_FINGERDOWN, 2, 1, 0},
        {SDL_FINGERMOTION, 2, 1, 0},
        {SDL_FINGERUP, 1, 0, 1},
        {SDL_FINGERDOWN, 3, 0, 0},  // finger 2 is still down: the gesture goes on
        {SDL_FINGERUP, 2, 0, 0},
        {SDL_FINGERUP, 3, 0, 0},
        {SDL_FINGERDOWN, 4, 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own SdlInput, since fingers left down or ids handed out in one case
    // would change the next.
    SdlInput fresh;
    fresh.setViewport(540, 960, 540, 960);
    Input in;
    int step = 0;
    for (const Step& s : c.steps) {
      SCOPED_TRACE("step " + std::to_string(step++));
      fresh.handle(finger(s.type, s.finger), in, c.multiTouch);
      EXPECT_EQ(in.touchCount(), s.touchCount);
      // beginFrame empties the queue, so the number is what this step alone added and not a
      // running total.
      EXPECT_EQ(static_cast<int>(in.beginFrame().size()), s.pointerEvents);
    }
  }
}

TEST_F(SdlInputFixture, FingersGetTheirOwnPointerIdsAtTheirPlace) {
  feed(finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
  feed(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
  feed(finger(SDL_FINGERUP, 7, 0.25f, 0.75f));
  feed(finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f));  // takes the id finger 7 left free
  const auto events = frame();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].id, 0);
  EXPECT_NEAR(events[0].position.x, -270, 0.5f);
  EXPECT_NEAR(events[0].position.y, -480, 0.5f);
  EXPECT_EQ(events[1].id, 1);
  EXPECT_EQ(events[2].phase, PointerPhase::Up);
  EXPECT_EQ(events[2].id, 0);
  EXPECT_EQ(events[3].id, 0);
}

TEST_F(SdlInputFixture, KeysHaveTheGamesNames) {
  struct Case {
    SDL_Keycode sym;
    const char* name;  // nullptr: not a key the game uses
  };
  const Case cases[] = {{SDLK_ESCAPE, "escape"}, {SDLK_AC_BACK, "escape"}, {SDLK_SPACE, "space"}, {SDLK_a, "a"},
                        {SDLK_z, "z"},           {SDLK_1, nullptr},        {SDLK_RETURN, "enter"},  {SDLK_TAB, "tab"},
                        {SDLK_LEFT, "left"},     {SDLK_F1, nullptr}};
  for (const Case& c : cases) {
    const auto got = SdlInput::keyName(c.sym);
    if (c.name) {
      EXPECT_EQ(got, std::optional<std::string>(c.name));
      // Two keys share the name escape, so the way back from the name can give only one of them,
      // and that is SDLK_ESCAPE.
      if (c.sym != SDLK_AC_BACK) {
        EXPECT_EQ(SdlInput::keyCode(c.name), c.sym);
      }
    } else {
      // The value is streamed only when the check fails, which is when there is one to read.
      EXPECT_FALSE(got.has_value()) << *got;
    }
  }
  // A name outside the table gives SDLK_UNKNOWN, which a caller can test for.
  EXPECT_EQ(SdlInput::keyCode("home"), SDLK_UNKNOWN);
}

// Ctrl makes keys of their own, so Ctrl+Z never also counts as a plain Z; Shift
// alone only changes Tab. Names carry their modifiers back for the window script.
TEST_F(SdlInputFixture, ModifiersMakeNamesOfTheirOwn) {
  struct Case {
    SDL_Keycode sym;
    Uint16 mod;
    const char* name;
  };
  const Case cases[] = {{SDLK_z, KMOD_LCTRL, "ctrl+z"},
                        {SDLK_z, KMOD_RCTRL | KMOD_LSHIFT, "ctrl+shift+z"},
                        {SDLK_TAB, KMOD_RSHIFT, "shift+tab"},
                        {SDLK_a, KMOD_LSHIFT, "a"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SdlInput::keyName(c.sym, c.mod), std::optional<std::string>(c.name));
    const std::string name = c.name;
    // The round trip compares names and not modifier bits, because a name does not say whether the
    // left or the right Ctrl was held.
    EXPECT_EQ(SdlInput::keyName(SdlInput::keyCode(name), SdlInput::keyMod(name)), std::optional<std::string>(c.name));
  }
}

// The page's keys (a browser event's `key` value) get the names the window gives
// the same keys, with every mix of Ctrl and Shift; a letter with Shift arrives in
// upper case. Keys the window does not name are not named in the page either.
TEST(BrowserKeys, NameKeysAsTheWindowDoes) {
  // Each key is tried with the four mixes of Ctrl and Shift, and the window's own keyName is the
  // expected value. A key added to one side and not the other fails here once it has a row.
  struct Case {
    SDL_Keycode sym;
    const char* browserKey;         // unshifted
    const char* browserKeyShifted;  // as typed with Shift
  };
  const Case cases[] = {{SDLK_ESCAPE, "Escape", "Escape"}, {SDLK_SPACE, " ", " "},
                        {SDLK_TAB, "Tab", "Tab"},          {SDLK_RETURN, "Enter", "Enter"},
                        {SDLK_UP, "ArrowUp", "ArrowUp"},   {SDLK_DOWN, "ArrowDown", "ArrowDown"},
                        {SDLK_LEFT, "ArrowLeft", "ArrowLeft"}, {SDLK_RIGHT, "ArrowRight", "ArrowRight"},
                        {SDLK_z, "z", "Z"},                {SDLK_a, "a", "A"},
                        {SDLK_s, "s", "S"},                {SDLK_y, "y", "Y"},
                        {SDLK_1, "1", "!"},                {SDLK_F1, "F1", "F1"},
                        {SDLK_LSHIFT, "Shift", "Shift"},   {SDLK_BACKSPACE, "Backspace", "Backspace"}};
  for (const Case& c : cases) {
    for (const bool ctrl : {false, true}) {
      for (const bool shift : {false, true}) {
        SCOPED_TRACE(std::string(c.browserKey) + (ctrl ? " ctrl" : "") + (shift ? " shift" : ""));
        const Uint16 mod = static_cast<Uint16>((ctrl ? KMOD_LCTRL : 0) | (shift ? KMOD_LSHIFT : 0));
        // Both sides are optionals, so a key without a name passes when both are empty: Shift with
        // 1 arrives as an exclamation mark and must be as nameless as SDLK_1.
        EXPECT_EQ(browserKeyName(shift ? c.browserKeyShifted : c.browserKey, ctrl, shift), SdlInput::keyName(c.sym, mod));
      }
    }
  }
  // The phone's and the keyboard's back keys are the back key, as SDL's AC_BACK is.
  EXPECT_EQ(browserKeyName("GoBack", false, false), SdlInput::keyName(SDLK_AC_BACK));
  EXPECT_EQ(browserKeyName("BrowserBack", false, false), SdlInput::keyName(SDLK_AC_BACK));
}

// keyDown is true for the frame of the press, keyHeld until the release. In the second frame s is
// still held but no longer newly pressed, in spite of the repeat event.
TEST_F(SdlInputFixture, KeyPressesAndReleasesReachTheInput) {
  feed(key(SDL_KEYDOWN, SDLK_ESCAPE));
  feed(key(SDL_KEYDOWN, SDLK_s));
  frame();
  EXPECT_TRUE(input.keyDown("escape"));
  EXPECT_TRUE(input.keyHeld("s"));
  feed(key(SDL_KEYDOWN, SDLK_s, 1));  // auto-repeat is not a new press
  feed(key(SDL_KEYUP, SDLK_ESCAPE));
  frame();
  EXPECT_FALSE(input.keyDown("s"));
  EXPECT_TRUE(input.keyHeld("s"));
  EXPECT_FALSE(input.keyHeld("escape"));
}

TEST_F(SdlInputFixture, ClosingTheWindowQuits) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Called directly and not through feed, which expects false.
  EXPECT_TRUE(sdl.handle(quit, input, true));
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_TRUE(sdl.handle(close, input, true));
  // Other window events share the type SDL_WINDOWEVENT, so the sub-event has to be checked as
  // well: a resize must not quit.
  close.window.event = SDL_WINDOWEVENT_RESIZED;
  EXPECT_FALSE(sdl.handle(close, input, true));
}

// The side button takes the path of a key, so its press and release must reach Input as escape and
// leave the pointer queue empty.
TEST_F(SdlInputFixture, TheMouseBackButtonIsTheBackKey) {
  feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_X1));
  EXPECT_TRUE(frame().empty());  // no pointer press
  EXPECT_TRUE(input.keyDown("escape"));
  feed(mouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_X1));
  frame();
  EXPECT_TRUE(input.keyUp("escape"));
  EXPECT_FALSE(input.keyHeld("escape"));
  frame();
  EXPECT_FALSE(input.keyUp("escape"));  // released in one frame only
}

TEST_F(SdlInputFixture, MinimisedHiddenOrUnfocusedIsTheBackground) {
  struct Case {
    Uint8 event;
    // Three answers are possible: true for going to the background, false for coming back, and
    // empty when the event says nothing about it, so the caller keeps its present state.
    std::optional<bool> background;
  };
  const Case cases[] = {
      {SDL_WINDOWEVENT_MINIMIZED, true},     {SDL_WINDOWEVENT_HIDDEN, true},
      {SDL_WINDOWEVENT_FOCUS_LOST, true},    {SDL_WINDOWEVENT_RESTORED, false},
      {SDL_WINDOWEVENT_SHOWN, false},        {SDL_WINDOWEVENT_FOCUS_GAINED, false},
      {SDL_WINDOWEVENT_RESIZED, std::nullopt}, {SDL_WINDOWEVENT_MOVED, std::nullopt},
  };
  for (const Case& c : cases) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = c.event;
    // The cast prints the event as a number; a Uint8 would be streamed as a character.
    EXPECT_EQ(SdlInput::backgroundChange(e), c.background) << static_cast<int>(c.event);
  }
  // The event type is checked before the window sub-event, as those bytes mean something else in a
  // key event.
  SDL_Event other{};
  other.type = SDL_KEYDOWN;
  EXPECT_EQ(SdlInput::backgroundChange(other), std::nullopt);
}

}  // namespace
}  // namespace engine
#endif
