// The frame's draw list: painter's order, what draws nothing, transforms and fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/collect_draw_list.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "support/test_runtime.h"
#include "ui_test_scene.h"

using namespace engine;
using testing_support::TestRuntime;

namespace {

// Sprite commands are told apart by their width, which the tests make unique.
std::vector<float> spriteWidths(const DrawList& list) {
  // The result keeps command order, so comparing it with an expected list checks order, count and
  // identity together. Text adds -1, a width no test gives a sprite, so an unexpected text breaks
  // the comparison instead of being skipped.
  std::vector<float> widths;
  list.forEach([&](const auto& cmd, auto&&...) {
    // The branch is chosen at compile time for each command type, so the width is pushed only for
    // a SpriteCmd. The trailing parameter pack in the visitor accepts whatever else forEach passes
    // along.
    if constexpr (std::is_same_v<std::decay_t<decltype(cmd)>, SpriteCmd>) widths.push_back(cmd.width);
    else widths.push_back(-1);  // a text
  });
  return widths;
}

// The object is named after its whole-number width, so width 22 gives "W22". Returning the object
// lets a test nest further images in it or change its components.
SceneObject& image(SceneObject& parent, float width) {
  return ui_test::makeImage(parent, "W" + std::to_string(static_cast<int>(width)), {0, 0, 0}, {width, 10});
}

// Unlike image(), this returns the renderer, so a caller can disable the component directly. The
// parent passed in these tests is the scene root, which leaves the sprite outside any canvas.
SpriteRenderer& worldSprite(SceneObject& parent, float width, int sortingOrder) {
  SceneObject& o = parent.createChild("S" + std::to_string(static_cast<int>(width)));
  o.setSize({width, 10});
  SpriteRenderer& r = o.add<SpriteRenderer>();
  r.setSortingOrder(sortingOrder);
  return r;
}

// Sprites 11 and 13 (orders 1 and 3) come before 31, although the canvas of 31 has order -1:
// canvases draw after the world sprites, and canvas orders are compared among canvases. The
// remaining canvases all have order 2, so the tree and the kept state decide between them.
TEST(DrawList, PaintersOrderFollowsSortingOrderThenTreeOrder) {
  TestRuntime rt("ui-draw-order");
  rt.load("S", [](Scene& s, Runtime&) {
    worldSprite(s.root(), 13, 3);
    SceneObject& c1 = ui_test::makeCanvas(s.root(), "C1", 2);
    SceneObject& p = image(c1, 21);
    // The child 22 must come between its parent 21 and the parent's next sibling 23, which pins a
    // depth-first walk with parents first.
    image(p, 22);
    image(c1, 23);
    worldSprite(s.root(), 11, 1);  // later in the tree, but a lower sorting order
    image(ui_test::makeCanvas(s.root(), "C2", -1), 31);
    image(ui_test::makeCanvas(s.root(), "C3", 2), 41);  // ties with C1: tree order
    image(ui_test::makeCanvas(s.root(), "Kept", 2), 51);
  });
  rt->keepOnLoad(*rt->find("Kept"));  // kept objects come after the scene's on ties
  EXPECT_EQ(spriteWidths(collectDrawList(*rt)), (std::vector<float>{11, 13, 31, 21, 22, 23, 41, 51}));
}

// Widths 91 to 97 are each hidden for a reason of their own, so a stray number in a failure names
// the rule that broke. The visible images 1 and 2 stand first and last in the canvas, which shows
// that the walk goes on past hidden siblings.
TEST(DrawList, HiddenThingsProduceNoCommand) {
  TestRuntime rt("ui-draw-hidden");
  rt.load("S", [](Scene& s, Runtime&) {
    SceneObject& canvas = ui_test::makeCanvas(s.root(), "Canvas");
    image(canvas, 1);
    SceneObject& inactive = image(canvas, 91);
    // This child is active itself; it disappears because its parent is inactive.
    image(inactive, 92);
    inactive.setActive(false);
    ui_test::part<UiImage>(image(canvas, 93)).setEnabled(false);
    ui_test::part<UiImage>(image(canvas, 94)).setAlpha(0);
    canvas.createChild("Label").add<Text>();  // empty text
    SceneObject& off = canvas.createChild("OffLabel");
    // The text is non-empty, so only the disabled component can keep this label out of the list.
    off.add<Text>().setText("hidden");
    ui_test::part<Text>(off).setEnabled(false);
    SceneObject& offCanvas = ui_test::makeCanvas(s.root(), "Off");
    // The image stays enabled and active; it is the disabled Canvas component above it that hides
    // it.
    image(offCanvas, 96);
    ui_test::part<Canvas>(offCanvas).setEnabled(false);
    worldSprite(s.root(), 95, 0).setEnabled(false);
    image(s.root(), 97);  // an image outside any canvas
    image(canvas, 2);
  });
  EXPECT_EQ(spriteWidths(collectDrawList(*rt)), (std::vector<float>{1, 2}));
}

// A command keeps the object's own size, 30 by 20, and leaves position, turn and scale to its
// transform. For the child's centre, local (10, 0) doubles to (20, 0), turns by 90 degrees to (0,
// 20) and moves by (100, 50) to (100, 70).
TEST(DrawList, CommandsCarryTheWorldTransformAndSize) {
  TestRuntime rt("ui-draw-transform");
  SceneObject* child = nullptr;
  SceneObject* folded = nullptr;
  rt.load("S", [&](Scene& s, Runtime&) {
    SceneObject& canvas = ui_test::makeCanvas(s.root(), "Canvas");
    SceneObject& parent = canvas.createChild("Parent");
    parent.setLocalPosition({100, 50, 0});
    parent.setLocalEulerAngles({0, 0, 90});
    parent.setLocalScale({2, 2, 1});
    child = &ui_test::makeImage(parent, "Child", {10, 0, 0}, {30, 20});
    folded = &ui_test::makeImage(parent, "Folded", {0, 0, 0}, {30, 20});
    folded->setLocalEulerAngles({60, 0, 0});  // its height shows at half
  });
  const DrawList list = collectDrawList(*rt);
  // An assertion rather than an expectation, because the lines below index commands 0 and 1.
  ASSERT_EQ(list.size(), 2u);
  const SpriteCmd& c = list.sprite(list.commands()[0]);
  EXPECT_EQ(c.width, 30);
  EXPECT_EQ(c.height, 20);
  // Rotations go through floating-point trigonometry, so points are compared within a thousandth
  // instead of exactly.
  const auto near = [](Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
  };
  near(c.transform.apply({0, 0}), {100, 70});
  near(c.transform.apply({15, 0}), {100, 100});  // right edge: turned up, doubled
  near(c.transform.apply({0, 10}), {80, 70});
  // The same local point taken through the scene object must land where the draw command puts it,
  // so the two transform paths cannot drift apart.
  const Vec3 same = child->transformPoint({0, 10, 0});
  near(c.transform.apply({0, 10}), {same.x, same.y});
  const SpriteCmd& f = list.sprite(list.commands()[1]);
  near(f.transform.apply({0, 10}), {100 - 10, 50});  // 10 up folds to 5, turned and doubled
}

TEST(DrawList, ImageAndTextFieldsReachTheirCommands) {
  TestRuntime rt("ui-draw-fields");
  rt.load("S", [](Scene& s, Runtime&) {
    SceneObject& canvas = ui_test::makeCanvas(s.root(), "Canvas");
    UiImage& img = ui_test::part<UiImage>(image(canvas, 10));
    img.setColor(Color::fromBytes(10, 20, 30, 40));
    img.setFillMethod(FillMethod::Radial360);
    img.setFillAmount(0.25f);
    img.setFillOrigin(2);
    img.setFillClockwise(false);
    SceneObject& label = canvas.createChild("Label");
    label.setSize({300, 80});
    Text& t = label.add<Text>();
    t.setText("Hello");
    t.setFontSize(36);
    t.setAlignment(TextAlign::Right);
    t.setBold(true);
    t.setColor(Color::fromBytes(200, 100, 0));
  });
  const DrawList list = collectDrawList(*rt);
  ASSERT_EQ(list.size(), 2u);
  const SpriteCmd& s = list.sprite(list.commands()[0]);
  EXPECT_EQ(s.color, (Rgba8{10, 20, 30, 40}));
  // The image was given no sprite, so its command carries a null texture but is still produced.
  EXPECT_EQ(s.texture, nullptr);
  EXPECT_EQ(s.fill, FillMethod::Radial360);
  EXPECT_EQ(s.fillAmount, 0.25f);
  EXPECT_EQ(s.fillOrigin, 2);
  EXPECT_FALSE(s.fillClockwise);
  // The kind is asserted before list.text() reads the command as a text.
  ASSERT_EQ(list.commands()[1].kind, DrawKind::Text);
  const TextCmd& t = list.text(list.commands()[1]);
  EXPECT_EQ(list.textOf(t), "Hello");
  EXPECT_EQ(t.fontSize, 36);
  EXPECT_EQ(t.align, TextAlign::Right);
  EXPECT_TRUE(t.bold);
  EXPECT_EQ(t.width, 300);
  // The colour was built from three bytes, and its alpha comes out as 255.
  EXPECT_EQ(t.color, (Rgba8{200, 100, 0, 255}));
}

TEST(DrawList, ParticlesDrawInTheirEmittersPlace) {
  TestRuntime rt("ui-draw-particles");
  ParticleSystem* ps = nullptr;
  rt.load("S", [&](Scene& s, Runtime&) {
    SceneObject& canvas = ui_test::makeCanvas(s.root(), "Canvas");
    image(canvas, 1);
    SceneObject& emitter = canvas.createChild("Sparkles");
    emitter.setLocalPosition({40, -30, 0});
    ps = &emitter.add<ParticleSystem>();
    // With playOnAwake off, the first check sees no particles. A burst of 3 with rate 0 then gives
    // exactly three, and the start size 7 is the width they are recognised by.
    ps->playOnAwake = false;
    ps->burst = 3;
    ps->rate = 0;
    ps->startSize = 7;
    image(canvas, 2);
  });
  EXPECT_EQ(spriteWidths(collectDrawList(*rt)), (std::vector<float>{1, 2}));
  // No frame is advanced before the next collection, so the burst has to exist as soon as play()
  // returns.
  ps->play();
  const DrawList list = collectDrawList(*rt);
  EXPECT_EQ(spriteWidths(list), (std::vector<float>{1, 7, 7, 7, 2}));
  // Command 1 is the first particle. No time has passed since it was emitted, so its centre is
  // still at the emitter's position.
  const Vec2 at = list.sprite(list.commands()[1]).transform.apply({0, 0});
  EXPECT_NEAR(at.x, 40, 1e-3f);
  EXPECT_NEAR(at.y, -30, 1e-3f);
}

}  // namespace
