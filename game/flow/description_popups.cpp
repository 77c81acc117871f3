/*
 * Times the opening of two pop-ups and holds back their leave buttons. The first chains a tween, a
 * change of the global clock and a delayed call; the open_ flag ties them together, so a late
 * tween cannot slow a game whose pop-up has closed. The second only delays its button and leaves
 * the clock alone.
 */
#include "game/flow/description_popups.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"

namespace game {

DRESSUP_COMPONENT(DesciptionPanelOpen, "DesciptionPanelOpen")
DRESSUP_COMPONENT(DescriptionFreeMode, "DescriptionFreeMode")

namespace {
constexpr engine::Vec3 kOpenScale{0.95f, 0.95f, 0.95f};
constexpr float kOpenSeconds = 0.6f;

void setShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* object = o.get()) object->setActive(shown);
}
}  // namespace

void DesciptionPanelOpen::describe(engine::TypeBuilder<DesciptionPanelOpen>& t) {
  t.field("Levebtn", &DesciptionPanelOpen::Levebtn);
  t.op("DisablePop", &DesciptionPanelOpen::DisablePop).op("ShowLevebtn", &DesciptionPanelOpen::ShowLevebtn);
}

void DesciptionPanelOpen::onEnable() {
  open_ = true;
  setShown(Levebtn, false);
  engine::SceneObject* content = object().child(0);
  if (!content) {
    engine::log().error("DesciptionPanelOpen: '" + object().path() + "' has no content to open");
    return;
  }
  // Only the first child is scaled. With no child the method has already returned, so the game is
  // not slowed and the leave button stays hidden.
  engine::tween::scale(*content, kOpenScale, kOpenSeconds).ease(engine::Ease::OutBack).owner(*this).onComplete([this] {
    if (!open_) return;  // closed while opening: the game keeps its normal speed
    runtime().clock().setTimeScale(kSlowTimeScale);
    invoke("ShowLevebtn", kLeaveButtonDelay);
  });
}

void DesciptionPanelOpen::ShowLevebtn() { setShown(Levebtn, true); }

void DesciptionPanelOpen::DisablePop() {
  // Cleared as well as the clock: an opening tween still running would otherwise finish later and
  // slow the game again.
  open_ = false;
  runtime().clock().setTimeScale(1);
}

void DesciptionPanelOpen::onDisable() {
  // Repeats DisablePop's reset because the panel can be hidden without that call, which would
  // leave the whole game at a hundredth of its speed.
  open_ = false;
  runtime().clock().setTimeScale(1);
}

void DescriptionFreeMode::describe(engine::TypeBuilder<DescriptionFreeMode>& t) {
  t.field("Levebtn", &DescriptionFreeMode::Levebtn);
  t.op("ShowLevebtn", &DescriptionFreeMode::ShowLevebtn);
}

void DescriptionFreeMode::onEnable() {
  setShown(Levebtn, false);
  invoke("ShowLevebtn", kLeaveButtonDelay);
}

void DescriptionFreeMode::ShowLevebtn() { setShown(Levebtn, true); }

}  // namespace game
