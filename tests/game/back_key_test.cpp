// The back key presses one control at most: the top-most one a tap could reach. A
// pop-up's close control wins over the screen behind it; a modal panel without one
// keeps the key from everything behind it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_system.h"
#include "engine/ui/ui_image.h"
#include "game/flow/back_key_button.h"
#include "support/test_runtime.h"

namespace {

struct Case {
  const char* name;
  bool panel;               // a full-screen modal panel over the screen's home control
  bool closeControl;        // the panel has a close control with the back key
  bool closeInteractable;
  bool homeShown;
  const char* pressed;      // the control the back key presses, "" for none
};

engine::SceneObject& control(engine::SceneObject& parent, const std::string& name, engine::Vec3 at, bool interactable = true) {
  engine::SceneObject& o = parent.createChild(name);
  o.setLocalPosition(at);
  o.setSize({100, 100});
  o.add<engine::UiImage>();
  o.add<engine::Button>().interactable = interactable;
  o.add<game::BackKeyButton>();
  return o;
}

class BackKeyTest : public ::testing::TestWithParam<Case> {};

TEST_P(BackKeyTest, PressesTheTopMostControlATapCouldReach) {
  const Case& c = GetParam();
  testing_support::TestRuntime t("back-key");
  engine::installUiSystems(*t.rt);
  t.load("Screen", [&](engine::Scene& s, engine::Runtime&) {
    engine::SceneObject& canvas = s.root().createChild("Canvas");
    canvas.add<engine::Canvas>();
    canvas.setSize({1080, 1920});
    control(canvas, "Home", {460, 860, 0}).setActive(c.homeShown);
    if (!c.panel) return;
    engine::SceneObject& panel = canvas.createChild("Panel");
    panel.setSize({1080, 1920});
    panel.add<engine::UiImage>();  // the dimmed backing takes every tap
    if (c.closeControl) control(panel, "Close", {300, 300, 0}, c.closeInteractable);
  });
  t.rt->advanceFixed();
  t.rt->input().queueKeyPress("escape");
  t.rt->advanceFixed();
  t.rt->input().queueKeyRelease("escape");
  t.rt->advanceFixed();

  engine::SceneObject* pressed = engine::Button::currentSelection(*t.rt);
  EXPECT_EQ(pressed ? pressed->name() : std::string(), c.pressed);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackKeyTest,
    ::testing::Values(Case{"ScreenAlone", false, false, true, true, "Home"},
                      Case{"PopUpCloseWinsOverTheScreen", true, true, true, true, "Close"},
                      Case{"ModalPanelWithoutCloseKeepsTheKey", true, false, true, true, ""},
                      Case{"CloseNotClickableYet", true, true, false, true, ""},
                      Case{"HiddenHomeIsNotPressed", false, false, true, false, ""}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
