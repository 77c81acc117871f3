#include "engine/ui/pointer_system.h"

#include "engine/core/platform_view.h"

#include "engine/physics/collider_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/paint_order.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_image.h"

namespace engine {
namespace {

// Whether the object takes the pointer at `point`. An image decides for its object
// (hidden or not a raycast target: no); a button without an image uses the object's
// rect; a collider uses its own box.
bool takesPointerAt(const SceneObject& o, const Affine2& world, const UiParts& p, Vec2 point) {
  if (p.collider && p.collider->enabled() && p.collider->worldBox().contains(point)) return true;
  const bool byRect = p.image ? p.image->enabled() && p.image->raycastTarget : p.button && p.button->enabled();
  return byRect && rectContains(world, o.size().x, o.size().y, point);
}

// Scroll views cut off what their content shows outside them: a point outside a scroll
// view's rect misses everything inside it.
bool insideScrollViews(const SceneObject& o, Vec2 point) {
  for (const SceneObject* p = o.parent(); p; p = p->parent())
    if (const ScrollView* s = p->get<ScrollView>(); s && s->enabled() && !rectContains(worldAffine(*p), p->size().x, p->size().y, point))
      return false;
  return true;
}

// The nearest enabled component of type T on the object or above it.
template <class T>
T* inSelfOrAncestors(SceneObject* o) {
  for (; o; o = o->parent())
    if (T* t = o->get<T>(); t && t->enabled()) return t;
  return nullptr;
}

// The top-most active, enabled scroll view whose rect holds the point.
ScrollView* scrollViewAt(Runtime& rt, Vec2 point) {
  thread_local PaintOrder order;  // per thread: one runtime a thread
  ScrollView* top = nullptr;
  order.run(rt, [&](SceneObject& o, const Affine2& world, const UiParts& p) {
    if (p.scrollView && p.scrollView->enabled() && rectContains(world, o.size().x, o.size().y, point)) top = p.scrollView;
  });
  return top;
}

void deliver(SceneObject& o, void (Component::*callback)(const PointerEvent&), const PointerEvent& e) {
  const Ref<SceneObject> alive(&o);
  // Index loop and liveness checks: a callback may add components or destroy things.
  for (std::size_t i = 0; alive && i < o.componentCount(); ++i) {
    Component* c = o.component(i);
    if (c && c->isActiveAndEnabled()) (c->*callback)(e);
  }
}

}  // namespace

SceneObject* hitTest(Runtime& rt, Vec2 canvasPoint) {
  thread_local PaintOrder order;  // buffers reused between presses (one runtime a thread)
  SceneObject* top = nullptr;
  order.run(rt, [&](SceneObject& o, const Affine2& world, const UiParts& p) {
    if (takesPointerAt(o, world, p, canvasPoint) && insideScrollViews(o, canvasPoint)) top = &o;  // later = above
  });
  return top;
}

void installUiSystems(Runtime& rt) {
  if (!rt.system<PointerSystem>()) rt.addSystem<PointerSystem>();
}

void PointerSystem::dispatchInput(Runtime& rt, const std::vector<PointerInput>& events) {
  for (const PointerInput& p : events) {
    switch (p.phase) {
      case PointerPhase::Down:
        if (held_ && p.id == pointerId_) cancel();  // its release was lost (focus change, ...)
        if (!held_) press(rt, p);
        break;
      case PointerPhase::Move:
        if (held_ && p.id == pointerId_) move(p);
        break;
      case PointerPhase::Up:
        if (held_ && p.id == pointerId_) release(rt, p);
        break;
    }
  }
}

void PointerSystem::sceneChanged(Runtime&) {
  // Whatever was pressed in the old scene is gone; a kept object may still be held.
  if (held_ && !pressed_) cancel();
}

void PointerSystem::press(Runtime& rt, const PointerInput& p) {
  held_ = true;
  pointerId_ = p.id;
  pressAt_ = last_ = p.position;
  scrolled_ = false;
  SceneObject* hit = hitTest(rt, p.position);
  if (hit && rt.covered() && !inPlatformView(*hit)) hit = nullptr;  // the app under the advert takes no taps
  pressed_ = Ref<SceneObject>(hit);
  Button* button = inSelfOrAncestors<Button>(hit);
  pressedButton_ = Ref<Button>(button);
  ScrollView* scroll = hit ? inSelfOrAncestors<ScrollView>(hit) : nullptr;
  scroll_ = Ref<ScrollView>(scroll ? scroll : scrollViewAt(rt, p.position));

  const bool clickable = button && button->clickable();
  selection_ = Ref<SceneObject>(clickable ? &button->object() : nullptr);
  if (clickable) button->setPressedLook(true);
  if (hit) deliver(*hit, &Component::onPointerDown, {p.position, p.id});
}

void PointerSystem::move(const PointerInput& p) {
  const Vec2 delta = p.position - last_;
  last_ = p.position;
  if (ScrollView* s = scroll_.get(); s && s->enabled() && s->object().activeInHierarchy()) {
    s->scrollBy(delta);
    const Vec2 moved = p.position - pressAt_;
    if (moved.x * moved.x + moved.y * moved.y > kDragThreshold * kDragThreshold) scrolled_ = true;
  }
  if (SceneObject* o = pressed_.get(); o && o->activeInHierarchy()) deliver(*o, &Component::onPointerDrag, {p.position, p.id});
}

void PointerSystem::release(Runtime& rt, const PointerInput& p) {
  const Ref<SceneObject> pressedObject = pressed_;
  const Ref<Button> pressedButton = pressedButton_;
  cancel();
  if (SceneObject* o = pressedObject.get(); o && o->activeInHierarchy()) deliver(*o, &Component::onPointerUp, {p.position, p.id});
  Button* button = pressedButton.get();
  if (!button || scrolled_) return;
  SceneObject* hit = hitTest(rt, p.position);
  if (hit && inSelfOrAncestors<Button>(hit) == button) button->click();
}

void PointerSystem::cancel() {
  releaseLook();
  held_ = false;
  pressed_ = Ref<SceneObject>();
  pressedButton_ = Ref<Button>();
  scroll_ = Ref<ScrollView>();
}

void PointerSystem::releaseLook() {
  if (Button* b = pressedButton_.get()) b->setPressedLook(false);
}

}  // namespace engine
