/*
 * Writes 0 or 1 straight to the runtime clock's time scale and keeps no state of its own, so the
 * order in which pop-ups are enabled and disabled decides whether the game runs.
 */
#include "game/locking/popup_pause.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace game {

DRESSUP_COMPONENT(UnlockPanelOpen, "UnlockPanelOpen")
DRESSUP_COMPONENT(popupopen, "popupopen")
DRESSUP_COMPONENT(popupfree, "popupfree")

namespace {
void setTimeScale(engine::Component& c, float scale) { c.runtime().clock().setTimeScale(scale); }
}  // namespace

void UnlockPanelOpen::describe(engine::TypeBuilder<UnlockPanelOpen>& t) { t.op("TimeStop", &UnlockPanelOpen::TimeStop); }
void UnlockPanelOpen::TimeStop() { setTimeScale(*this, 0); }
void UnlockPanelOpen::onDisable() { setTimeScale(*this, 1); }

void popupopen::describe(engine::TypeBuilder<popupopen>& t) {
  t.op("TimeStop", &popupopen::TimeStop).op("DisablePop", &popupopen::DisablePop);
}
void popupopen::onEnable() {
  // The panel is told apart by its object's name alone, so renaming that object would make it
  // pause as soon as it is enabled.
  if (object().name() != kDressItemUnlockPanel) setTimeScale(*this, 0);
}
void popupopen::onDisable() { setTimeScale(*this, 1); }
void popupopen::TimeStop() { setTimeScale(*this, 0); }
void popupopen::DisablePop() { setTimeScale(*this, 1); }

void popupfree::describe(engine::TypeBuilder<popupfree>& t) { t.op("TimeStop", &popupfree::TimeStop); }

}  // namespace game
