/*
 * Runs a button's click and pressed look, and leaves the selection to the runtime's PointerSystem.
 * click() checks clickable(), takes the selection, then walks a copy of the bindings. The pressed
 * look is a separate tint, with pressedLook_ remembering its state so that repeated calls do
 * nothing.
 */
#include "engine/ui/button.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/ui/pointer_system.h"
#include "engine/ui/ui_image.h"

DRESSUP_COMPONENT(engine::Button, "Button")

namespace engine {
namespace {
constexpr float kPressedShade = 0.78f;  // how much of the colour a pressed graphic keeps
}

bool Button::clickable() const {
  if (!interactable || !enabled() || !object().activeInHierarchy()) return false;
  const UiImage* own = object().get<UiImage>();
  return !own || own->enabled();
}

void Button::click() {
  if (!clickable()) return;
  // Set before the bindings run, so they already read this button as the selection.
  if (Runtime* rt = object().runtime()) setCurrentSelection(*rt, &object());
  // A binding may change this list (or destroy the button): run a copy.
  const std::vector<Binding> bindings = onClick;
  for (const Binding& b : bindings) {
    try {
      // Only a FieldError lets the loop go on; any other exception leaves click() and drops the
      // remaining bindings.
      b.invoke();
    } catch (const FieldError& e) {
      log().error("button '" + object().path() + "' binding " + b.behaviour + "." + b.operation + ": " + e.what());
    }
  }
}

void Button::setPressedLook(bool pressed) {
  if (pressed == pressedLook_) return;
  pressedLook_ = pressed;
  if (UiImage* g = targetGraphic.get()) {
    const float shade = pressed ? kPressedShade : 1.0f;
    // Alpha stays 1, so pressing darkens without fading.
    g->setTint({shade, shade, shade, 1});
  }
}

// A button disabled while pressed would otherwise leave its graphic dark.
void Button::onDisable() { setPressedLook(false); }

SceneObject* Button::currentSelection(Runtime& runtime) {
  PointerSystem* ps = runtime.system<PointerSystem>();
  return ps ? ps->selection() : nullptr;
}

void Button::setCurrentSelection(Runtime& runtime, SceneObject* object) {
  if (PointerSystem* ps = runtime.system<PointerSystem>()) ps->setSelection(object);
}

}  // namespace engine
