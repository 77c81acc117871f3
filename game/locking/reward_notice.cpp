/*
 * Both components do their work from onEnable, so hiding the object and showing it again repeats
 * it.
 */
#include "game/locking/reward_notice.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"

namespace game {

DRESSUP_COMPONENT(PanelReward, "PanelReward")
DRESSUP_COMPONENT(PanelOnAchiv, "PanelOnAchiv")

namespace {
constexpr float kNoticeSeconds = 1.5f;
constexpr engine::Vec3 kSlideFrom{299.4f, 915.0f, 0.0f};
constexpr engine::Vec3 kSlideTo{299.4f, 15.90007f, 0.0f};
constexpr float kSlideSeconds = 1.0f;
}  // namespace

void PanelReward::describe(engine::TypeBuilder<PanelReward>& t) { t.op("OffPanel", &PanelReward::OffPanel); }
// Scheduled by name: the string has to match the operation registered in describe.
void PanelReward::onEnable() { invoke("OffPanel", kNoticeSeconds); }
void PanelReward::OffPanel() { object().setActive(false); }

void PanelOnAchiv::describe(engine::TypeBuilder<PanelOnAchiv>& t) { t.field("Content", &PanelOnAchiv::Content); }

void PanelOnAchiv::onEnable() {
  engine::SceneObject* content = Content.get();
  if (!content) return;
  // The previous slide left Content at kSlideTo, so it goes back to the start before each new one.
  content->setLocalPosition(kSlideFrom);
  engine::tween::moveLocal(*content, kSlideTo, kSlideSeconds).ease(engine::Ease::Linear).owner(*this);
}

}  // namespace game
