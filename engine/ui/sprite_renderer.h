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
  const Sprite* sprite = nullptr;
  Color color{};
  int sortingOrder = 0;

  static void describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingOrder", &SpriteRenderer::sortingOrder);
  }
};

}  // namespace engine
