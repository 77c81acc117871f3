/*
 * Starts a linear local move from onEnable, so no state has to be kept between activations.
 */
#include "game/effects/slide_in.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"

namespace game {

DRESSUP_COMPONENT(GridMove, "GridMove")
DRESSUP_COMPONENT(ScrollerMove, "ScrollerMove")

void GridMove::onEnable() {
  // The jump must precede the tween, which then covers the same 549.1554 units at each activation.
  object().setLocalPosition({-4.825f, 256.0f, 0.0f});
  engine::tween::moveLocal(object(), {-4.825f, -293.1554f, 0.0f}, 0.4f).ease(engine::Ease::Linear);
}

void ScrollerMove::describe(engine::TypeBuilder<ScrollerMove>& t) { t.field("Pos", &ScrollerMove::Pos); }

void ScrollerMove::onEnable() {
  // An object without children is left alone.
  if (engine::SceneObject* first = object().child(0))
    engine::tween::moveLocal(*first, Pos, 0.6f).ease(engine::Ease::Linear);
}

}  // namespace game
