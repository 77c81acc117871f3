#include "game/level/strip_jump.h"

#include "engine/log/log.h"

namespace game {

DRESSUP_COMPONENT(StripJump, "StripJump")

void StripJump::describe(engine::TypeBuilder<StripJump>& t) {
  t.field("scroll", &StripJump::scroll).field("to", &StripJump::to).field("margin", &StripJump::margin)
      .op("Jump", &StripJump::Jump);
}

void StripJump::onEnable() {
  if (engine::ScrollView* view = scroll.get()) view->setNormalizedPosition(0);
}

void StripJump::Jump() {
  engine::ScrollView* view = scroll.get();
  engine::SceneObject* content = view ? view->content.get() : nullptr;
  engine::SceneObject* section = to.get();
  if (!content || !section) {
    engine::log().error("StripJump on " + object().path() + ": needs a scroll view with content and a section to show");
    return;
  }
  // The content's left end shows at 0 and its right end at 1; in between it moves
  // by its width less the viewport's.
  const float contentWidth = content->size().x, viewWidth = view->object().size().x;
  if (contentWidth <= viewWidth) return;
  const float sectionX = content->inverseTransformPoint(section->position()).x;
  view->setNormalizedPosition((sectionX + contentWidth / 2 - margin) / (contentWidth - viewWidth));
}

}  // namespace game
