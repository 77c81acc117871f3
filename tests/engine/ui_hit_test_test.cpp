// Which object the pointer finds: the top-most in drawing order that takes the pointer.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/physics/collider_2d.h"
#include "engine/ui/pointer_system.h"
#include "support/test_runtime.h"
#include "ui_test_scene.h"

using namespace engine;
using testing_support::TestRuntime;

namespace {

// Two overlapping buttons on one canvas: A spans x -100..100, B (the later sibling,
// drawn above A) spans x -50..150; both span y -100..100.
struct Overlap {
  Scene* scene = nullptr;
  SceneObject* canvas = nullptr;
  SceneObject* a = nullptr;
  SceneObject* b = nullptr;
};

void turnB(Overlap& s, float widthScale) {
  s.b->setSize({400, 50});
  s.b->setLocalEulerAngles({0, 0, 90});
  s.b->setLocalScale({widthScale, 1, 1});
}

struct HitCase {
  const char* name;
  bool bHasImage;
  std::function<void(Overlap&)> change;
  Vec2 point;
  const char* expected;  // nullptr: nothing is hit
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class HitTestTable : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTestTable, FindsTheTopMostObjectThatTakesThePointer) {
  const HitCase& c = GetParam();
  TestRuntime rt(std::string("ui-hit-") + c.name);
  Overlap s;
  rt.load("S", [&](Scene& scene, Runtime&) {
    s.scene = &scene;
    s.canvas = &ui_test::makeCanvas(scene.root(), "Canvas");
    s.a = &ui_test::makeButton(*s.canvas, "A", {0, 0, 0}, {200, 200}).object();
    s.b = &ui_test::makeButton(*s.canvas, "B", {50, 0, 0}, {200, 200}, c.bHasImage).object();
  });
  if (c.change) c.change(s);
  SceneObject* hit = hitTest(*rt, c.point);
  if (!c.expected) {
    EXPECT_EQ(hit, nullptr) << hit->name();
  } else {
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), c.expected);
  }
}

const HitCase kHitCases[] = {
    {"Overlap", true, nullptr, {100, 0}, "B"},
    {"OnlyUnderA", true, nullptr, {-80, 0}, "A"},
    {"EdgeCounts", true, nullptr, {150, 100}, "B"},
    {"Outside", true, nullptr, {151, 0}, nullptr},
    {"HiddenImage", true, [](Overlap& s) { ui_test::part<UiImage>(s.b).setEnabled(false); }, {100, 0}, "A"},
    {"NotRaycastTarget", true, [](Overlap& s) { ui_test::part<UiImage>(s.b).raycastTarget = false; }, {100, 0}, "A"},
    {"InactiveObject", true, [](Overlap& s) { s.b->setActive(false); }, {100, 0}, "A"},
    {"InactiveParent", true, [](Overlap& s) { s.canvas->setActive(false); }, {0, 0}, nullptr},
    {"ButtonWithoutImage", false, nullptr, {100, 0}, "B"},
    {"DisabledButtonWithoutImage", false, [](Overlap& s) { ui_test::part<Button>(s.b).setEnabled(false); }, {100, 0}, "A"},
    // A disabled button's image still covers what is below it.
    {"DisabledButtonWithImage", true, [](Overlap& s) { ui_test::part<Button>(s.b).setEnabled(false); }, {100, 0}, "B"},
    {"EarlierSiblingMovedLast", true,
     [](Overlap& s) { s.canvas->addChild(s.canvas->detachChild(*s.a)); }, {0, 0}, "A"},
    // B on a canvas drawn below A's canvas loses although it comes later in the tree.
    {"CanvasOrderBeatsTreeOrder", true,
     [](Overlap& s) {
       ui_test::part<Canvas>(s.canvas).setSortingOrder(1);
       SceneObject& low = ui_test::makeCanvas(s.scene->root(), "Low", 0);
       low.addChild(s.canvas->detachChild(*s.b));
     },
     {100, 0}, "A"},
    {"DisabledCanvas", true, [](Overlap& s) { ui_test::part<Canvas>(s.canvas).setEnabled(false); }, {0, 0}, nullptr},
    // Turned a quarter with its width halved, B becomes a strip at x 25..75, y -100..100.
    {"RotatedAndScaled", true, [](Overlap& s) { turnB(s, 0.5f); }, {70, 95}, "B"},
    {"RotatedAndScaledEnd", true, [](Overlap& s) { turnB(s, 0.5f); }, {60, 150}, nullptr},
    {"RotatedMissesOldRect", true, [](Overlap& s) { turnB(s, 1); }, {140, 0}, nullptr},
    // Turned 60 degrees about y, B's width folds to 100: x 0..100.
    {"TurnedAboutY", true, [](Overlap& s) { s.b->setLocalEulerAngles({0, 60, 0}); }, {120, 0}, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Cases, HitTestTable, ::testing::ValuesIn(kHitCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(HitTest, CollidersOutsideCanvasesAreHitBelowTheUi) {
  TestRuntime rt("ui-hit-collider");
  rt.load("S", [](Scene& s, Runtime&) {
    SceneObject& item = s.root().createChild("Item");
    item.setLocalPosition({300, 0, 0});
    item.setSize({100, 100});
    item.add<Collider2D>().offset = {50, 0, 0};  // box spans x 300..400
    SceneObject& canvas = ui_test::makeCanvas(s.root(), "Canvas");
    ui_test::makeImage(canvas, "Panel", {0, 300, 0}, {1080, 200});
  });
  ASSERT_NE(hitTest(*rt, {390, 0}), nullptr);
  EXPECT_EQ(hitTest(*rt, {390, 0})->name(), "Item");
  EXPECT_EQ(hitTest(*rt, {260, 0}), nullptr);  // left of the offset box
  rt->find("Item")->setLocalPosition({0, 300, 0});
  EXPECT_EQ(hitTest(*rt, {50, 300})->name(), "Panel");  // the canvas is above
}

}  // namespace
