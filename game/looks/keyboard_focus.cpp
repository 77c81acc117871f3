/*
 * Lets the keyboard choose and press buttons. Each frame the keys move a handle to the focused
 * button, Enter clicks it, and the ring is then placed around it. The candidates are worked out
 * afresh for each step or move, because panels and scrolling change what can be pressed. An arrow
 * that has to scroll a strip first is finished in the next update.
 */
#include "game/looks/keyboard_focus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/paint_order.h"
#include "engine/ui/pointer_system.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_transform.h"

namespace game {

DRESSUP_COMPONENT(KeyboardFocus, "KeyboardFocus")

namespace {

constexpr float kRowHeight = 60;     // buttons closer than this in height share a Tab row
constexpr float kRingMargin = 20;    // the ring stands this far outside the button
constexpr float kStripStep = 160;    // one item tile of a strip

// Climbs from the object itself through its parents, so a hit on a label inside a button counts as
// a hit on the button. A null object gives false.
bool within(const engine::SceneObject* o, const engine::SceneObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

engine::ScrollView* stripOf(const engine::SceneObject* o) {
  for (; o; o = o->parent())
    if (engine::ScrollView* view = o->get<engine::ScrollView>()) return view;
  return nullptr;
}

}  // namespace

void KeyboardFocus::describe(engine::TypeBuilder<KeyboardFocus>& t) { t.field("Ring", &KeyboardFocus::Ring); }

void KeyboardFocus::start() {
  if (engine::UiImage* ring = Ring.get()) ring->object().setActive(false);
}

std::vector<KeyboardFocus::Target> KeyboardFocus::targets() {
  std::vector<Target> found;
  engine::PaintOrder order;
  order.run(runtime(), [&](engine::SceneObject& o, const engine::Affine2& world, const engine::UiParts& parts) {
    if (!parts.button || !parts.button->clickable()) return;
    const engine::Vec2 centre = world.apply({0, 0});
    const engine::Vec2 size{std::abs(world.a) * o.size().x, std::abs(world.d) * o.size().y};
    found.push_back({parts.button, centre, size});
  });
  // Only what a tap on its centre would reach: nothing under an open panel, nothing
  // scrolled out of its strip.
  std::vector<Target> reachable;
  for (const Target& t : found)
    if (within(engine::hitTest(runtime(), t.centre), &t.button->object())) reachable.push_back(t);
  // Rows are bands of 60 units, found by rounding: heights 200 and 170 both give -3 and are
  // ordered by x, while 100 gives -2 and comes after them. Comparing rounded rows keeps the order
  // consistent, which the sort requires; a plain "closer than 60" test would not.
  std::stable_sort(reachable.begin(), reachable.end(), [](const Target& a, const Target& b) {
    const float rowA = std::round(-a.centre.y / kRowHeight), rowB = std::round(-b.centre.y / kRowHeight);
    return rowA != rowB ? rowA < rowB : a.centre.x < b.centre.x;
  });
  return reachable;
}

void KeyboardFocus::update() {
  const engine::Input& input = runtime().input();
  // Cleared before the move, so a postponed arrow is tried once and can't set off further
  // scrolling.
  if (pendingMove_.x != 0 || pendingMove_.y != 0) {
    const engine::Vec2 direction = pendingMove_;
    pendingMove_ = {};
    move(direction);
  }
  if (input.keyDown("tab")) step(1);
  if (input.keyDown("shift+tab")) step(-1);
  const std::pair<const char*, engine::Vec2> arrows[] = {
      {"left", {-1, 0}}, {"right", {1, 0}}, {"up", {0, 1}}, {"down", {0, -1}}};
  // An arrow tries a move, then a scroll; if neither works and nothing has focus yet, it picks the
  // first button in Tab order.
  for (const auto& [key, direction] : arrows)
    if (input.keyDown(key) && !move(direction) && !scrollToward(direction) && !focused_.get()) step(1);
  if (input.keyDown("enter"))
    if (engine::Button* button = focused_.get(); button && button->clickable()) button->click();
  showRing();
}

void KeyboardFocus::step(int by) {
  const std::vector<Target> all = targets();
  if (all.empty()) return;
  int at = -1;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].button == focused_.get()) at = static_cast<int>(i);
  const int n = static_cast<int>(all.size());
  // With no current target, Tab starts at the first and Shift+Tab at the last. Adding n before the
  // second remainder keeps the index positive: with n = 5, going back from 0 gives (-1 + 5) % 5 =
  // 4.
  const int next = at < 0 ? (by > 0 ? 0 : n - 1) : ((at + by) % n + n) % n;
  focused_ = engine::Ref<engine::Button>(all[static_cast<std::size_t>(next)].button);
}

// The nearest target that way, weighing sideways distance double.
bool KeyboardFocus::move(engine::Vec2 direction) {
  engine::Button* from = focused_.get();
  if (!from) return false;
  const std::vector<Target> all = targets();
  const auto self = std::find_if(all.begin(), all.end(), [&](const Target& t) { return t.button == from; });
  if (self == all.end()) return false;
  // Along an item strip the focus stays in it; the strip scrolls at its end.
  const engine::ScrollView* strip = direction.x != 0 ? stripOf(&from->object()) : nullptr;
  const Target* best = nullptr;
  float bestScore = 0;
  for (const Target& t : all) {
    if (strip && stripOf(&t.button->object()) != strip) continue;
    const engine::Vec2 d{t.centre.x - self->centre.x, t.centre.y - self->centre.y};
    const float ahead = d.x * direction.x + d.y * direction.y;
    // Drops the focused button itself and whatever lies level with it or behind it.
    if (ahead <= 1) continue;
    const float aside = std::abs(d.x * direction.y - d.y * direction.x);
    // For the right arrow, a button 200 across and 50 up scores 200 + 2 * 50 = 300 and loses to
    // one 260 straight ahead.
    const float score = ahead + 2 * aside;
    if (!best || score < bestScore) best = &t, bestScore = score;
  }
  if (!best) return false;
  focused_ = engine::Ref<engine::Button>(best->button);
  return true;
}

// At the end of what is in sight of a strip, the strip moves one tile that way and
// the arrow is tried again once it has.
bool KeyboardFocus::scrollToward(engine::Vec2 direction) {
  engine::Button* from = focused_.get();
  engine::ScrollView* strip = from ? stripOf(&from->object()) : nullptr;
  if (!strip || !strip->horizontal || direction.x == 0) return false;
  // The content moves against the arrow: right shifts it by -160, which brings the next tile into
  // view. That tile passes the hit test in targets() only once it is in sight, hence the postponed
  // move.
  strip->scrollBy({-direction.x * kStripStep, 0});
  pendingMove_ = direction;
  return true;
}

void KeyboardFocus::showRing() {
  engine::UiImage* ring = Ring.get();
  if (!ring) return;
  engine::Button* button = focused_.get();
  // The focus itself is kept while its button can't be clicked, so the ring returns if the button
  // becomes clickable again.
  if (!button || !button->clickable()) {
    ring->object().setActive(false);
    return;
  }
  engine::SceneObject& target = button->object();
  const engine::Affine2 world = engine::worldAffine(target);
  const engine::Vec2 centre = world.apply({0, 0});
  ring->object().setActive(true);
  // A canvas position is written as a local one, so the ring's parent must share the canvas origin
  // and scale. A button 100 wide at scale 1.2 gets a ring 120 + 40 = 160 wide.
  ring->object().setLocalPosition({centre.x, centre.y, 0});
  ring->object().setSize({std::abs(world.a) * target.size().x + 2 * kRingMargin,
                          std::abs(world.d) * target.size().y + 2 * kRingMargin});
}

}  // namespace game
