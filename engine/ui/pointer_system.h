#pragma once
// Pointer presses, drags and releases delivered to the objects under them.
//
// A press goes to the top-most object under the point (see hitTest): its components
// get onPointerDown, and the button it belongs to (its own or its nearest ancestor's)
// takes the selection and shows its pressed look. Moves while held send onPointerDrag
// to the pressed object and scroll the scroll view the press started in. A release
// sends onPointerUp to the pressed object; released over the same button (and not
// after scrolling), the button is clicked.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/input.h"
#include "engine/core/runtime.h"

namespace engine {

class Button;
class ScrollView;

class PointerSystem : public System {
 public:
  void dispatchInput(Runtime& rt, const std::vector<PointerInput>& events) override;
  void sceneChanged(Runtime& rt) override;

  SceneObject* selection() const { return selection_.get(); }
  void setSelection(SceneObject* o) { selection_ = Ref<SceneObject>(o); }
  // The object the held pointer was pressed on (nullptr when none is held).
  SceneObject* pressed() const { return pressed_.get(); }

  // A pointer that moves further than this (canvas units) while scrolling no longer clicks.
  static constexpr float kDragThreshold = 20.0f;

 private:
  void press(Runtime& rt, const PointerInput& p);
  void move(const PointerInput& p);
  void release(Runtime& rt, const PointerInput& p);
  void cancel();  // forgets the held press without clicking
  void releaseLook();

  bool held_ = false;
  int pointerId_ = 0;
  Vec2 pressAt_{}, last_{};
  bool scrolled_ = false;
  Ref<SceneObject> pressed_;
  Ref<Button> pressedButton_;
  Ref<ScrollView> scroll_;
  Ref<SceneObject> selection_;
};

// The top-most object under a canvas point that takes the pointer: an active object
// with an enabled UiImage that is a raycast target, an enabled Button (on an object
// without an image) or an enabled Collider2D, and not inside a scroll view whose rect
// misses the point. Top-most means last in drawing order.
SceneObject* hitTest(Runtime& rt, Vec2 canvasPoint);

// Adds the UI's systems to the runtime (once; later calls do nothing).
void installUiSystems(Runtime& rt);

}  // namespace engine
