// The window, its frame loop and its screen pictures on SDL's dummy video driver,
// which needs no display: a scripted tap travels SDL's event queue to the button.
#ifdef DRESSUP_HAVE_WINDOW
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "engine/platform/screen_capture.h"
#include "engine/platform/sdl/sdl_game_loop.h"
#include "engine/runtime_setup.h"
#include "engine/ui/button.h"
#include "support/test_runtime.h"
#include "ui_test_scene.h"

namespace engine {
namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  void set(const char* name, const char* value) {
    // Only the first set of a name saves the old value. Setting it again in the same test would
    // otherwise save the test's own value and put that back at the end.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      // The text is copied because a later setenv may invalidate the pointer getenv gave. An empty
      // optional means the variable was not set, which differs from being set to an empty string.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    // A null value removes the variable, so a case can ask for its absence.
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    for (auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(SdlWindowTest, WithoutADisplayThereIsNoWindowAndOneReason) {
  struct Case {
    const char* name;
    const char* display;
    const char* error;
  };
  const Case cases[] = {
      {"no display variable", nullptr, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      // SDL would fall back to its invisible offscreen driver here.
      {"a display nobody serves", ":9999", "no display found"},
  };
  for (const Case& c : cases) {
    ScopedEnv env;
    // A driver named in the environment would be used without looking for a display, so it is
    // removed along with the Wayland variable, and DISPLAY alone decides each case.
    env.set("SDL_VIDEODRIVER", nullptr);
    env.set("WAYLAND_DISPLAY", nullptr);
    env.set("DISPLAY", c.display);
    std::string error;
    EXPECT_EQ(SdlWindow::open({}, error), nullptr) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

// How the window is asked to draw, and what it should then be drawing with.
TEST(SdlWindowTest, TheRendererFollowsTheChoiceAndTheDisplay) {
  struct Case {
    const char* name;
    WindowRenderer choice;
    const char* forceSoftwareGl;  // LIBGL_ALWAYS_SOFTWARE
    bool software;
  };
  const Case cases[] = {
      {"auto on a display that is not X11 assumes a GPU", WindowRenderer::Auto, nullptr, false},
      {"auto with GL forced onto the CPU draws its own pixels", WindowRenderer::Auto, "1", true},
      {"auto with the variable set to 0", WindowRenderer::Auto, "0", false},
      {"gpu even when GL is on the CPU", WindowRenderer::Gpu, "1", false},
      {"software", WindowRenderer::Software, nullptr, true},
  };
  for (const Case& c : cases) {
    ScopedEnv env;
    env.set("SDL_VIDEODRIVER", "dummy");
    // Cases without a value remove the variable, so a setting on the machine running the tests
    // cannot change the expected renderer.
    env.set("LIBGL_ALWAYS_SOFTWARE", c.forceSoftwareGl);
    std::string error;
    WindowOptions options{"test", 90, 160};
    options.renderer = c.choice;
    auto window = SdlWindow::open(options, error);
    ASSERT_NE(window, nullptr) << c.name << ": " << error;
    EXPECT_EQ(window->software(), c.software) << c.name;
    // A software window has no SDL renderer: its name is surface and renderer() is null. The three
    // checks must agree, since callers may go by any of them.
    EXPECT_EQ(window->rendererName() == "surface", c.software) << c.name << ": " << window->rendererName();
    EXPECT_EQ(window->renderer() == nullptr, c.software) << c.name;
  }
  EXPECT_EQ(windowRendererNamed("gpu"), WindowRenderer::Gpu);
  EXPECT_EQ(windowRendererNamed("software"), WindowRenderer::Software);
  EXPECT_EQ(windowRendererNamed("auto"), WindowRenderer::Auto);
}

// Every loop test runs once with SDL's renderer and once drawing the window's own pixels.
class SdlLoopFixture : public ::testing::TestWithParam<WindowRenderer> {
 protected:
  // Opens the window with the drawer under test, then loads a small scene: a background, an orange
  // box and a button centred at 0, -500.
  void SetUp() override {
    env.set("SDL_VIDEODRIVER", "dummy");
    std::string error;
    WindowOptions options{"test", 270, 480};
    options.renderer = GetParam();
    window = SdlWindow::open(options, error);
    ASSERT_NE(window, nullptr) << error;
    // Stops the test if the window chose another way to draw than the parameter asked for, as both
    // runs would then cover the same drawer.
    ASSERT_EQ(window->software(), GetParam() == WindowRenderer::Software);
    installStandardSystems(*rt);
    rt.load("Loop", [this](Scene& scene, Runtime&) {
      SceneObject& canvas = ui_test::makeCanvas(scene.root(), "Canvas");
      SceneObject& back = ui_test::makeImage(canvas, "Back", {0, 0, 0}, {1080, 1920});
      ui_test::part<UiImage>(back).setColor({0.2f, 0.3f, 0.5f, 1});
      SceneObject& left = ui_test::makeImage(canvas, "Left", {-270, 400, 0}, {400, 600});
      ui_test::part<UiImage>(left).setColor({1, 0.5f, 0, 1});
      button = &ui_test::makeButton(canvas, "Go", {0, -500, 0}, {400, 200}).object();
    });
  }

  // Runs frames until the loop ends (at most `limit`); returns how many ran.
  int runLoop(SdlGameLoop& loop, int limit) {
    FrameTiming timing;
    int frames = 0;
    while (frames < limit) {
      ++frames;
      if (!loop.runFrame(timing)) break;
    }
    return frames;
  }

  // Members are destroyed in reverse order, so the window closes first, then the runtime goes, and
  // the environment is put back last.
  ScopedEnv env;
  testing_support::TestRuntime rt{"sdl-loop"};
  std::unique_ptr<SdlWindow> window;
  // Points into the loaded scene and owns nothing; it is the object expected to be selected after
  // a tap.
  SceneObject* button = nullptr;
};

TEST_P(SdlLoopFixture, AScriptedTapReachesTheButtonAndTheShotIsSaved) {
  // Each drawer has a directory of its own, so one run cannot pass on the picture the other one
  // saved.
  const auto shot = testing_support::freshDataDir(std::string("sdl-loop-shot-") + (window->software() ? "sw" : "gpu")) / "frame.png";
  std::istringstream text("tap 0 -500\nwait 0.05\nshot " + shot.string() + "\n");
  std::string error;
  auto script = WindowScript::parse(text, "loop", error);
  ASSERT_TRUE(script) << error;
  SdlGameLoop loop(*window, *rt);
  // The loop is given a pointer, and script is declared before loop so that it outlives it.
  loop.setScript(&*script);
  EXPECT_LT(runLoop(loop, 120), 120) << "the script should have ended the loop";
  EXPECT_TRUE(loop.scriptOk());
  EXPECT_EQ(Button::currentSelection(*rt), button);
  // The tap goes through whole window points. At 270 points for 1080 canvas units one point is 4
  // units, which is the tolerance here.
  EXPECT_NEAR(rt->input().pointerPosition().x, 0, 4);
  EXPECT_NEAR(rt->input().pointerPosition().y, -500, 4);
  const auto picture = loadPng(shot);
  ASSERT_TRUE(picture);
  int w = 0, h = 0;
  window->drawableSize(w, h);
  EXPECT_EQ(picture->width, w);
  EXPECT_EQ(picture->height, h);
}

TEST_P(SdlLoopFixture, AScriptTapsAnObjectByItsNameAndFailsOnOneThatIsNotThere) {
  for (const char* name : {"Go", "Canvas/Nobody"}) {
    SCOPED_TRACE(name);
    // Both names run on the same runtime. Without this reset the button selected by the first tap
    // would still be selected when the second one has to select nothing.
    Button::setCurrentSelection(*rt, nullptr);
    std::istringstream text(std::string("tap ") + name + "\nwait 0.05\n");
    std::string error;
    // An unknown object is no parse error: the script is read without looking at the scene, and
    // the failure shows in scriptOk after the run.
    auto script = WindowScript::parse(text, "loop", error);
    ASSERT_TRUE(script) << error;
    SdlGameLoop loop(*window, *rt);
    loop.setScript(&*script);
    runLoop(loop, 120);
    const bool there = std::string(name) == "Go";
    EXPECT_EQ(loop.scriptOk(), there);
    EXPECT_EQ(Button::currentSelection(*rt), there ? button : nullptr);
  }
}

TEST_P(SdlLoopFixture, WindowPicturesMatchTheHeadlessOnes) {
  SdlGameLoop loop(*window, *rt);
  FrameTiming timing;
  // One frame has to run first, so that the window has drawn the scene before its picture is
  // taken.
  ASSERT_TRUE(loop.runFrame(timing));
  EXPECT_GE(timing.totalMicros, timing.updateMicros);
  Image fromWindow, fromSoftware;
  ASSERT_TRUE(loop.screenCapture().captureRgb(*rt, fromWindow));
  HeadlessScreenCapture headless(fromWindow.width, fromWindow.height);
  ASSERT_TRUE(headless.captureRgb(*rt, fromSoftware));
  ASSERT_EQ(fromWindow.pixels.size(), fromSoftware.pixels.size());
  ASSERT_EQ(fromWindow.pixels.size(), static_cast<std::size_t>(fromWindow.width * fromWindow.height * 3));
  std::size_t off = 0;
  // Pixels are three bytes each. A pixel counts once if any channel is more than 60 levels off,
  // and the break keeps it from being counted again for the next channel.
  for (std::size_t i = 0; i < fromWindow.pixels.size(); i += 3) {
    for (std::size_t k = 0; k < 3; ++k) {
      if (std::abs(fromWindow.pixels[i + k] - fromSoftware.pixels[i + k]) > 60) {
        ++off;
        break;
      }
    }
  }
  // Small differences between the two renderers are allowed, up to 2 percent of the pixels: in a
  // picture of 270 by 480 that is fewer than 2592 of 129600.
  EXPECT_LT(static_cast<double>(off) / static_cast<double>(fromWindow.pixels.size() / 3), 0.02);
}

// Without a size of its own the capture asks the device for the screen's. A size of zero leaves
// nothing to draw, so the call returns false and keeps the caller's earlier image.
TEST_P(SdlLoopFixture, HeadlessPicturesDefaultToTheDeviceScreen) {
  rt.device->setScreenSize(90, 160);
  Image out;
  ASSERT_TRUE(HeadlessScreenCapture().captureRgb(*rt, out));
  EXPECT_EQ(out.width, 90);
  EXPECT_EQ(out.height, 160);
  rt.device->setScreenSize(0, 0);
  EXPECT_FALSE(HeadlessScreenCapture().captureRgb(*rt, out));
  EXPECT_EQ(out.width, 90);  // untouched on failure
}

INSTANTIATE_TEST_SUITE_P(Drawers, SdlLoopFixture, ::testing::Values(WindowRenderer::Gpu, WindowRenderer::Software),
                         [](const ::testing::TestParamInfo<WindowRenderer>& drawer) {
                           // Names the runs Software and Gpu in the test output in place of an
                           // index. GoogleTest needs these names to be unique and made of letters,
                           // digits or underscores.
                           return drawer.param == WindowRenderer::Software ? std::string("Software") : std::string("Gpu");
                         });

}  // namespace
}  // namespace engine
#endif
