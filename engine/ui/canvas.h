#pragma once
// The root of a UI tree. Its children are drawn in tree order; canvases are drawn
// one after another by sortingOrder, above everything outside canvases.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Canvas : public Component {
 public:
  Ref<SceneObject> renderCamera;

  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) {  // reorders the canvases: tells the draw list
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    noteDrawnPlaceChange();
  }

  static void describe(TypeBuilder<Canvas>& t) {
    t.field("sortingOrder", &Canvas::sortingOrder_).field("renderCamera", &Canvas::renderCamera);
  }

 private:
  int sortingOrder_ = 0;
};

}  // namespace engine
