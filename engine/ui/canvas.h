#pragma once
// The root of a UI tree. Its children are drawn in tree order; canvases are drawn
// one after another by sortingOrder, above everything outside canvases.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  Ref<SceneObject> renderCamera;

  static void describe(TypeBuilder<Canvas>& t) {
    t.field("sortingOrder", &Canvas::sortingOrder).field("renderCamera", &Canvas::renderCamera);
  }
};

}  // namespace engine
