#pragma once
// A sprite outside the UI: drawn before every canvas, ordered by sortingOrder.
// It is drawn at the sprite's native size in canvas pixels (the object's size
// when it has no sprite), under the object's transform.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Sprite;

class SpriteRenderer : public Component {
 public:
  // What is drawn, written through the setters (they tell the draw list).
  const Sprite* sprite() const { return sprite_; }
  const Color& color() const { return color_; }
  int sortingOrder() const { return sortingOrder_; }
  void setSprite(const Sprite* s) { setDrawn(sprite_, s); }
  void setColor(Color c) { setDrawn(color_, c); }
  void setSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    noteDrawnPlaceChange();
  }

  static void describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite_)
        .field("color", &SpriteRenderer::color_)
        .field("sortingOrder", &SpriteRenderer::sortingOrder_);
  }

 private:
  const Sprite* sprite_ = nullptr;
  Color color_{};
  int sortingOrder_ = 0;
};

}  // namespace engine
