#pragma once
// Builders and pointer helpers shared by the UI tests.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"

namespace ui_test {

// The object's component of type T; throws when there is none.
template <class T>
T& part(engine::SceneObject* o) {
  T* t = o ? o->get<T>() : nullptr;
  if (!t) throw std::logic_error("object lacks the component the test needs");
  return *t;
}
template <class T>
T& part(engine::SceneObject& o) {
  return part<T>(&o);
}

inline engine::SceneObject& makeCanvas(engine::SceneObject& parent, const std::string& name, int sortingOrder = 0) {
  engine::SceneObject& o = parent.createChild(name);
  o.add<engine::Canvas>().setSortingOrder(sortingOrder);
  return o;
}

inline engine::SceneObject& makeImage(engine::SceneObject& parent, const std::string& name, engine::Vec3 position,
                                      engine::Vec2 size) {
  engine::SceneObject& o = parent.createChild(name);
  o.setLocalPosition(position);
  o.setSize(size);
  o.add<engine::UiImage>();
  return o;
}

// A button whose own image is its target graphic (or with no image at all).
inline engine::Button& makeButton(engine::SceneObject& parent, const std::string& name, engine::Vec3 position,
                                  engine::Vec2 size, bool withImage = true) {
  engine::SceneObject& o = parent.createChild(name);
  o.setLocalPosition(position);
  o.setSize(size);
  engine::UiImage* image = withImage ? &o.add<engine::UiImage>() : nullptr;
  engine::Button& b = o.add<engine::Button>();
  b.targetGraphic = engine::Ref<engine::UiImage>(image);
  return b;
}

inline void pointer(engine::Runtime& rt, engine::PointerPhase phase, engine::Vec2 at) {
  rt.input().queuePointer({phase, at, 0});
}

// Press and release at one point within one frame.
inline void tap(engine::Runtime& rt, engine::Vec2 at) {
  pointer(rt, engine::PointerPhase::Down, at);
  pointer(rt, engine::PointerPhase::Up, at);
  rt.advanceFixed();
}

}  // namespace ui_test
