#pragma once
// A viewport (the object's rect) over a larger content object that dragging moves
// along one axis. normalizedPosition 0 shows the left (horizontal) or bottom
// (vertical) end of the content, 1 the right or top end. The content's position is
// the truth: a drag starts from wherever the content is. Writing normalizedPosition
// (or calling setNormalizedPosition) moves the content there on the next update.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class ScrollView : public Component {
 public:
  Ref<SceneObject> content;
  bool horizontal = false;
  float normalizedPosition = 0;

  static void describe(TypeBuilder<ScrollView>& t) {
    t.field("content", &ScrollView::content)
        .field("horizontal", &ScrollView::horizontal)
        .field("normalizedPosition", &ScrollView::normalizedPosition);
  }

  // Moves the content by a pointer movement given in canvas units, clamped to its ends.
  void scrollBy(Vec2 canvasDelta);
  // Clamps to 0..1 and moves the content there at once.
  void setNormalizedPosition(float position);

  void start() override;
  void update() override;

 private:
  struct Axis {
    float range = 0;   // how far the content can move, in its parent's units (0 if it fits)
    float centre = 0;  // content position (along the axis) at normalizedPosition 0.5
    float unit = 1;    // canvas units per unit of the content's parent
  };
  SceneObject* axis(Axis& out) const;  // the content, or nullptr when there is none to move
  float coord(const SceneObject& c) const;  // the content's local position along the axis
  void setCoord(SceneObject& c, float v) const;
  void syncFromContent();

  float applied_ = -1;  // the normalizedPosition the content was last placed at
};

}  // namespace engine
