#pragma once
// A clickable control. A pointer released over the button it was pressed on clicks
// it; click() runs the onClick bindings in order. While pressed, its target graphic
// is drawn darker. Pressing a button gives it the selection, which its bindings can
// read through currentSelection().
#include <vector>

#include "engine/core/binding.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Runtime;
class SceneObject;
class UiImage;

class Button : public Component {
 public:
  bool interactable = true;
  std::vector<Binding> onClick;
  Ref<UiImage> targetGraphic;

  static void describe(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("targetGraphic", &Button::targetGraphic)
        .op("Click", &Button::click);
  }

  // True when a click would do something: interactable, enabled, active and not hidden
  // (an image on the button's own object that is disabled hides it).
  bool clickable() const;
  // Takes the selection, then runs the bindings in order; does nothing unless clickable().
  // A binding whose data is wrong (unknown operation, wrong argument) is logged and skipped.
  void click();
  // The pressed look of the target graphic.
  void setPressedLook(bool pressed);

  // The object of the button that was pressed (or clicked) last; nullptr when none,
  // when it is gone, or when the runtime has no pointer system.
  static SceneObject* currentSelection(Runtime& runtime);
  static void setCurrentSelection(Runtime& runtime, SceneObject* object);

  void onDisable() override;

 private:
  bool pressedLook_ = false;
};

}  // namespace engine
