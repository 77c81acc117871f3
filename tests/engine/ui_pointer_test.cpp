// Presses, drags and releases: button clicks, the selection, the pressed look and
// scrolling.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/collect_draw_list.h"
#include "engine/ui/pointer_system.h"
#include "engine/ui/scroll_view.h"
#include "support/test_runtime.h"
#include "ui_test_scene.h"

using namespace engine;
using testing_support::TestRuntime;

namespace {

// Records what button bindings and pointer callbacks do to it.
class UiProbe : public Behaviour {
 public:
  std::vector<int> picks;
  // Filled in step with picks: entry i is the name of the selected object when pick i ran, or
  // "none".
  std::vector<std::string> selectedAtPick;
  std::vector<std::string> pointerEvents;
  // Publishes pick under the name "Pick", which is how the bindings below refer to it.
  static void describe(TypeBuilder<UiProbe>& t) { t.op("Pick", &UiProbe::pick); }
  void pick(int value) {
    picks.push_back(value);
    // The selection is read inside the binding call, so the tests can tell whether it was set
    // before the click's bindings ran.
    SceneObject* sel = Button::currentSelection(runtime());
    selectedAtPick.push_back(sel ? sel->name() : "none");
  }
  void onPointerDown(const PointerEvent&) override { pointerEvents.push_back("down"); }
  void onPointerDrag(const PointerEvent&) override { pointerEvents.push_back("drag"); }
  void onPointerUp(const PointerEvent&) override { pointerEvents.push_back("up"); }
};
// The registered name must be the same string that pickBinding uses to name the component.
DRESSUP_COMPONENT(UiProbe, "UiTest.Probe")

Binding pickBinding(SceneObject& target, int value) {
  return Binding{Ref<SceneObject>(&target), "UiTest.Probe", "Pick", OpArg{value}};
}

// A canvas with buttons A (x -300..-100) and B (x 100..300) whose clicks call
// Pick(1) and Pick(2) on a probe object.
class ButtonTest : public ::testing::Test {
 protected:
  // The name is a parameter so that a derived fixture can run under its own. Loading happens in
  // the constructor body, after the members' null initialisers, so the pointers stored by the
  // scene builder are not overwritten.
  explicit ButtonTest(const char* name = "ui-buttons") : rt(name) {
    rt.load("S", [this](Scene& s, Runtime&) {
      SceneObject& canvas = ui_test::makeCanvas(s.root(), "Canvas");
      SceneObject& probeObject = s.root().createChild("Probe");
      probe = &probeObject.add<UiProbe>();
      a = &ui_test::makeButton(canvas, "A", {-200, 0, 0}, {200, 200});
      b = &ui_test::makeButton(canvas, "B", {200, 0, 0}, {200, 200});
      a->onClick = {pickBinding(probeObject, 1)};
      // Two bindings on one button make the calling order visible: a click on B records 2 and then
      // 20.
      b->onClick = {pickBinding(probeObject, 2), pickBinding(probeObject, 20)};
    });
    installUiSystems(*rt);
    installUiSystems(*rt);  // a second install adds nothing (a second system would click twice)
    rt->advanceFixed();
  }
  // The pointers below refer to components in this runtime's scene and are usable only while those
  // objects exist.
  TestRuntime rt;
  UiProbe* probe = nullptr;
  Button* a = nullptr;
  Button* b = nullptr;
};

TEST_F(ButtonTest, TapRunsTheBindingsInOrderWithTheirArguments) {
  ui_test::tap(*rt, {200, 0});
  EXPECT_EQ(probe->picks, (std::vector<int>{2, 20}));
  // This point is off A's centre but inside its square, which spans y -100..100.
  ui_test::tap(*rt, {-200, 50});
  EXPECT_EQ(probe->picks, (std::vector<int>{2, 20, 1}));
  ui_test::tap(*rt, {0, 0});  // between the buttons
  EXPECT_EQ(probe->picks.size(), 3u);
}

// Nothing is picked while the button is held. The release at (220, 10) is 20 across and 10 up from
// the press but still on B, so small movement does not cost the click.
TEST_F(ButtonTest, PressAndReleaseInDifferentFramesClicks) {
  ui_test::pointer(*rt, PointerPhase::Down, {200, 0});
  rt->advanceFixed();
  EXPECT_TRUE(probe->picks.empty());
  ui_test::pointer(*rt, PointerPhase::Move, {220, 10});
  ui_test::pointer(*rt, PointerPhase::Up, {220, 10});
  rt->advanceFixed();
  EXPECT_EQ(probe->picks, (std::vector<int>{2, 20}));
}

// A click needs press and release on the same button. Three ways to miss are tried: release in the
// gap, release on the other button, and a press in the gap released on B. The picks are checked
// once, so any of them clicking fails the test.
TEST_F(ButtonTest, ReleaseAwayFromThePressedButtonDoesNotClick) {
  ui_test::pointer(*rt, PointerPhase::Down, {200, 0});
  ui_test::pointer(*rt, PointerPhase::Move, {0, 0});
  ui_test::pointer(*rt, PointerPhase::Up, {0, 0});
  rt->advanceFixed();
  ui_test::pointer(*rt, PointerPhase::Down, {200, 0});
  ui_test::pointer(*rt, PointerPhase::Up, {-200, 0});  // over the other button
  rt->advanceFixed();
  ui_test::pointer(*rt, PointerPhase::Down, {0, 0});
  ui_test::pointer(*rt, PointerPhase::Up, {200, 0});  // pressed on nothing
  rt->advanceFixed();
  EXPECT_TRUE(probe->picks.empty());
}

TEST_F(ButtonTest, TheSelectionIsThePressedButtonWhenItsBindingRuns) {
  ui_test::tap(*rt, {200, 0});
  ui_test::tap(*rt, {-200, 0});
  // B appears twice because its click runs two bindings. The third entry is A, so the selection
  // had already moved when A's binding ran.
  EXPECT_EQ(probe->selectedAtPick, (std::vector<std::string>{"B", "B", "A"}));
  ASSERT_NE(Button::currentSelection(*rt), nullptr);
  EXPECT_EQ(Button::currentSelection(*rt)->name(), "A");
  ui_test::tap(*rt, {0, 0});  // pressing nothing clears it
  EXPECT_EQ(Button::currentSelection(*rt), nullptr);
  ui_test::tap(*rt, {200, 0});
  // B is selected when it is destroyed; after the next frame the selection must read as null and
  // not refer to the destroyed object.
  b->object().destroy();
  rt->advanceFixed();
  EXPECT_EQ(Button::currentSelection(*rt), nullptr);
}

// The pressed look exists only in the draw command. The test compares the drawn colour before,
// during and after the press, and checks that the image's own colour stays at its default.
TEST_F(ButtonTest, PressedButtonIsDrawnDarkerUntilReleased) {
  const auto colourOfB = [&] {
    const DrawList list = collectDrawList(*rt);
    // Index 1 is B because the scene draws just the two button images and A is the earlier
    // sibling.
    return list.sprite(list.commands()[1]).color;  // A, then B
  };
  const Rgba8 normal = colourOfB();
  ui_test::pointer(*rt, PointerPhase::Down, {200, 0});
  rt->advanceFixed();
  const Rgba8 pressed = colourOfB();
  EXPECT_LT(pressed.r, normal.r);
  EXPECT_EQ(pressed.a, normal.a);
  EXPECT_EQ(ui_test::part<UiImage>(b->object()).color(), Color{});  // the colour field itself is untouched
  // The release lands off the button, so the pressed look must end even when there is no click.
  ui_test::pointer(*rt, PointerPhase::Up, {0, 0});
  rt->advanceFixed();
  EXPECT_EQ(colourOfB(), normal);
}

// The icon is a child, drawn above B's own image, so the pointer meets it first. It has no Button,
// and the press has to reach the one on its parent.
TEST_F(ButtonTest, ClickOnAChildImageGoesToTheButton) {
  ui_test::makeImage(b->object(), "Icon", {0, 0, 0}, {50, 50});
  ui_test::tap(*rt, {200, 0});
  EXPECT_EQ(probe->picks, (std::vector<int>{2, 20}));
}

// A gets a press without a release. The tap on B must then click B alone: A adds no pick, and the
// stale press does not block the new one.
TEST_F(ButtonTest, APressWhoseReleaseWasLostIsReplacedByTheNextPress) {
  ui_test::pointer(*rt, PointerPhase::Down, {-200, 0});
  rt->advanceFixed();
  ui_test::tap(*rt, {200, 0});
  EXPECT_EQ(probe->picks, (std::vector<int>{2, 20}));
}

TEST_F(ButtonTest, PointerCallbacksReachThePressedObject) {
  SceneObject& target = a->object();
  // This second probe sits on the button's own object. The one in the fixture is on another object
  // and must receive nothing.
  UiProbe& onButton = target.add<UiProbe>();
  ui_test::pointer(*rt, PointerPhase::Down, {-200, 0});
  ui_test::pointer(*rt, PointerPhase::Move, {0, 0});  // drags follow the press off the button
  ui_test::pointer(*rt, PointerPhase::Up, {0, 0});
  rt->advanceFixed();
  EXPECT_EQ(onButton.pointerEvents, (std::vector<std::string>{"down", "drag", "up"}));
  EXPECT_TRUE(probe->pointerEvents.empty());
}

// Ways a button is made to do nothing when tapped.
struct DeadButtonCase {
  const char* name;
  std::function<void(Button&)> change;
};

// Lets a failing case be reported by its name.
void PrintTo(const DeadButtonCase& c, std::ostream* os) { *os << c.name; }

// ButtonTest already derives from Test, so WithParamInterface adds GetParam without bringing in a
// second Test base.
class DeadButton : public ButtonTest, public ::testing::WithParamInterface<DeadButtonCase> {
 protected:
  DeadButton() : ButtonTest("ui-dead-button") {}
};

// The change is made after the scene has been set up and run for a frame, so it acts on a working
// button. The pointer path and the direct click() are both tried, and the button must not become
// the selection either.
TEST_P(DeadButton, TapDoesNothing) {
  GetParam().change(*b);
  ui_test::tap(*rt, {200, 0});
  b->click();  // nor does a direct click
  EXPECT_TRUE(probe->picks.empty());
  EXPECT_EQ(Button::currentSelection(*rt), nullptr);
}

// The last lambda turns each case name into part of the test name, so names have to be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, DeadButton,
                         ::testing::Values(DeadButtonCase{"NotInteractable", [](Button& b) { b.interactable = false; }},
                                           DeadButtonCase{"Disabled", [](Button& b) { b.setEnabled(false); }},
                                           DeadButtonCase{"Inactive", [](Button& b) { b.object().setActive(false); }},
                                           DeadButtonCase{"HiddenImage",
                                                          [](Button& b) { ui_test::part<UiImage>(b.object()).setEnabled(false); }}),
                         [](const auto& param) { return std::string(param.param.name); });

// A vertical list: a 400x400 viewport over a 400x1200 content (range 800), with a
// button on the content.
class ScrollTest : public ::testing::Test {
 protected:
  // The view is centred at y 100 and spans y -100..300. The content starts at local y 0, which
  // puts the 100-high item at y 50..150 in world space.
  ScrollTest() : rt("ui-scroll") {
    rt.load("S", [this](Scene& s, Runtime&) {
      SceneObject& canvas = ui_test::makeCanvas(s.root(), "Canvas");
      SceneObject& view = ui_test::makeImage(canvas, "View", {0, 100, 0}, {400, 400});
      content = &view.createChild("Content");
      content->setSize({400, 1200});
      scroll = &view.add<ScrollView>();
      scroll->content = Ref<SceneObject>(content);
      SceneObject& probeObject = s.root().createChild("Probe");
      probe = &probeObject.add<UiProbe>();
      Button& item = ui_test::makeButton(*content, "Item", {0, 0, 0}, {300, 100});
      item.onClick = {pickBinding(probeObject, 5)};
    });
    installUiSystems(*rt);
    rt->advanceFixed();
  }
  // Sends the whole drag in one frame, with a single move straight to the end point.
  void drag(Vec2 from, Vec2 to) {
    ui_test::pointer(*rt, PointerPhase::Down, from);
    ui_test::pointer(*rt, PointerPhase::Move, to);
    ui_test::pointer(*rt, PointerPhase::Up, to);
    rt->advanceFixed();
  }
  TestRuntime rt;
  SceneObject* content = nullptr;
  ScrollView* scroll = nullptr;
  UiProbe* probe = nullptr;
};

// The figures follow position = 0.5 - y / 800: y -200 gives 0.75, -400 gives 1 and 400 gives 0.
// The second drag asks for 1750 further down and the third for 2050 up, so both run into the
// clamp.
TEST_F(ScrollTest, DragMovesTheContentAndClampsAtTheEnds) {
  EXPECT_FLOAT_EQ(scroll->normalizedPosition, 0.5f);  // the content starts centred
  drag({0, 250}, {0, 50});                            // down by 200
  EXPECT_FLOAT_EQ(content->localPosition().y, -200);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition, 0.75f);
  drag({0, 250}, {0, -1500});
  EXPECT_FLOAT_EQ(content->localPosition().y, -400);  // top edge on the viewport's
  EXPECT_FLOAT_EQ(scroll->normalizedPosition, 1);
  drag({0, -50}, {0, 2000});
  EXPECT_FLOAT_EQ(content->localPosition().y, 400);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition, 0);
  // The item now sits above the view, where the view cuts it off: a press there
  // finds nothing and moves nothing.
  EXPECT_EQ(hitTest(*rt, {0, 500}), nullptr);
  // The item's centre is now at y 100 + 400 = 500. Had the press landed on it, this drag would
  // have pulled the content down by 200.
  drag({0, 500}, {0, 300});
  EXPECT_FLOAT_EQ(content->localPosition().y, 400);
}

// There are two ways to set the position. Writing the field moves the content in the next frame,
// here to (0.5 - 0.25) * 800 = 200; setNormalizedPosition clamps 3 to 1 and moves the content at
// once, with no frame in between.
TEST_F(ScrollTest, WritingThePositionMovesTheContentWithinRange) {
  scroll->normalizedPosition = 0.25f;
  rt->advanceFixed();
  EXPECT_FLOAT_EQ(content->localPosition().y, 200);
  scroll->setNormalizedPosition(3);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition, 1);
  EXPECT_FLOAT_EQ(content->localPosition().y, -400);
}

// The item travels with the pointer, so the release at y 300 is still over it. Only the scrolling
// tells this from a click, and the pick list must stay empty.
TEST_F(ScrollTest, ScrollingFromAButtonDoesNotClickIt) {
  drag({0, 100}, {0, 300});  // pressed on the item, scrolled 200
  EXPECT_FLOAT_EQ(content->localPosition().y, 200);
  EXPECT_TRUE(probe->picks.empty());
  // With the content at 200 the item spans y 250..350, and y 300 is the view's top edge, which
  // still counts as inside.
  ui_test::tap(*rt, {0, 300});  // the item moved up with the content
  EXPECT_EQ(probe->picks, (std::vector<int>{5}));
}

}  // namespace
