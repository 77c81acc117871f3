// Every text and button a player must read or tap stays clear of the advert views:
// the banner at the bottom of every screen after the splash, and the MREC over the
// panels that ask for it. Checked over the shipped scene data, on the 1080 x 1920
// canvas the window shows at its default size, every object counted (a hidden panel
// shows later on the same screen).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/scene/file_scene_source.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_transform.h"
#include "game/ads/banner_panel_hooks.h"
#include "services/ads/ad_services.h"
#include "shipped_level_fixture.h"

namespace {

struct Box {
  float left, bottom, right, top;
  float area() const { return std::max(0.0f, right - left) * std::max(0.0f, top - bottom); }
};

Box boxOf(const services::AdRect& r) {
  return {r.x - r.width / 2, r.y - r.height / 2, r.x + r.width / 2, r.y + r.height / 2};
}

std::optional<Box> overlap(const Box& a, const Box& b) {
  Box o{std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right), std::min(a.top, b.top)};
  if (o.right <= o.left || o.top <= o.bottom) return std::nullopt;
  return o;
}

// The object's rectangle on the canvas (its transform is a move and a scale: the
// scene data turns no text or button).
Box canvasBox(const engine::SceneObject& o) {
  const engine::Affine2 w = engine::worldAffine(o);
  const engine::Vec2 a = w.apply({-o.size().x / 2, -o.size().y / 2}), b = w.apply({o.size().x / 2, o.size().y / 2});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// What of the object can be seen: its box cut to the screen and to the viewport of
// every scroll view it sits in; nothing when it is collapsed or out of view.
std::optional<Box> visibleBox(const engine::SceneObject& o) {
  std::optional<Box> seen = overlap(canvasBox(o), Box{-540, -960, 540, 960});
  for (const engine::SceneObject* p = o.parent(); p && seen; p = p->parent())
    if (p->get<engine::ScrollView>()) seen = overlap(*seen, canvasBox(*p));
  return seen;
}

// A button as large as half the screen is a tap-anywhere area (a loading screen's
// continue, a panel's backdrop): a player taps it beside the advert.
bool tapAnywhereArea(const engine::SceneObject& o) { return canvasBox(o).area() >= 1080.0f * 1920.0f / 2; }

struct Fault {
  std::string scene, path, what;
};

std::vector<Fault> underAdvert(const std::string& scene, engine::SceneObject& root, const Box& advert,
                               const std::string& advertName) {
  std::vector<Fault> faults;
  engine::forEachInTree(root, [&](engine::SceneObject& o) {
    const bool text = o.get<engine::Text>() != nullptr, button = o.get<engine::Button>() != nullptr;
    if (!text && !button) return;
    if (button && !text && tapAnywhereArea(o)) return;
    const std::optional<Box> seen = visibleBox(o);
    if (!seen || !overlap(*seen, advert)) return;
    const std::string kind = text ? "text \"" + o.get<engine::Text>()->text() + "\"" : std::string("button");
    faults.push_back({scene, o.path(), kind + " under the " + advertName});
  });
  return faults;
}

using LayoutClearOfAdvertsTest = shipped_level::ShippedLevelTest;

std::string describe(const std::vector<Fault>& faults) {
  std::string s;
  for (const Fault& f : faults) s += "\n  " + f.scene + ": " + f.path + ": " + f.what;
  return s;
}

// The banner stays on from the main menu on (the splash hides it), at the ad
// manager's place for it, the bottom, as wide as the screen; a panel that asks for
// the MREC moves it to the bottom centre first. Tester screens are screens too.
TEST_F(LayoutClearOfAdvertsTest, NoTextOrButtonOfAnyScreenSitsUnderTheBannerOrTheMrec) {
  const Box banner = boxOf(services::slotRect(services::AdPosition::Bottom, services::kFullBannerWidth,
                                              services::kBannerHeight));
  const Box mrec = boxOf(services::slotRect(services::AdPosition::Bottom, services::kMrecWidth, services::kMrecHeight));
  std::vector<Fault> faults;
  int screens = 0, mrecPanels = 0;
  for (const std::string& scene : engine::readBuildList(rt().resources())) {
    ASSERT_TRUE(rt().loadSceneNow(scene)) << scene;
    rt().advanceFixed();
    engine::SceneObject& root = rt().activeScene()->root();
    if (scene != "Splash") {
      ++screens;
      for (Fault& f : underAdvert(scene, root, banner, "banner")) faults.push_back(std::move(f));
    }
    engine::forEachInTree(root, [&](engine::SceneObject& o) {
      if (!o.get<game::BigBannerLoading>()) return;
      ++mrecPanels;
      for (Fault& f : underAdvert(scene, o, mrec, "MREC")) faults.push_back(std::move(f));
    });
  }
  EXPECT_GE(screens, 20) << "the build list lost its screens";
  EXPECT_GE(mrecPanels, 1) << "no panel asks for the MREC any more";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << describe(faults);
}

// The check itself: an object whose box reaches into the advert is caught; one
// above it, one off the screen, one scrolled out of a strip's view and a
// tap-anywhere backdrop are not.
TEST(LayoutClearOfAdvertsCheck, CatchesWhatReachesIntoTheAdvertOnly) {
  engine::SceneObject root("root");
  const Box advert{-540, -960, 540, -810};
  struct Case {
    const char* name;
    engine::Vec3 position;
    engine::Vec2 size;
    bool text, caught;
  } cases[] = {
      {"LabelInTheBanner", {0, -850, 0}, {800, 80}, true, true},
      {"LabelTouchingFromAbove", {0, -790, 0}, {800, 60}, true, true},  // reaches down to -820
      {"LabelAbove", {0, -760, 0}, {800, 80}, true, false},
      {"SmallButtonInTheBanner", {400, -900, 0}, {100, 100}, false, true},
      {"Backdrop", {0, 0, 0}, {1080, 1920}, false, false},
      {"OffScreenLabel", {0, -1200, 0}, {300, 80}, true, false},
  };
  // A strip whose view ends above the banner; its content reaches down into it.
  engine::SceneObject& strip = root.createChild("Strip");
  strip.setLocalPosition({0, -700, 0});
  strip.setSize({1080, 200});  // -800 to -600
  strip.add<engine::ScrollView>();
  engine::SceneObject& tile = strip.createChild("TileCutByTheView");
  tile.setSize({150, 400});  // -900 to -500, seen down to -800 only
  tile.add<engine::Button>();
  for (const Case& c : cases) {
    engine::SceneObject& o = root.createChild(c.name);
    o.setLocalPosition(c.position);
    o.setSize(c.size);
    if (c.text) o.add<engine::Text>();
    else o.add<engine::Button>();
  }
  std::vector<std::string> caught;
  for (const Fault& f : underAdvert("Test", root, advert, "banner")) caught.push_back(f.path);
  EXPECT_TRUE(std::find(caught.begin(), caught.end(), tile.path()) == caught.end()) << "TileCutByTheView";
  for (const Case& c : cases) {
    const bool found = std::find_if(caught.begin(), caught.end(), [&](const std::string& p) {
                         return p.find(c.name) != std::string::npos;
                       }) != caught.end();
    EXPECT_EQ(found, c.caught) << c.name;
  }
}

}  // namespace
