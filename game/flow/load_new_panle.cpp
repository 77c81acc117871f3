/*
 * Waits in a routine, then shows one panel and hides the other.
 */
#include "game/flow/load_new_panle.h"

namespace game {

DRESSUP_COMPONENT(LoadNewPanle, "LoadNewPanle")

void LoadNewPanle::describe(engine::TypeBuilder<LoadNewPanle>& t) {
  t.field("OldCanvse", &LoadNewPanle::OldCanvse).field("NewCanvse", &LoadNewPanle::NewCanvse).op("ShowOldCanvse", &LoadNewPanle::ShowOldCanvse);
}

// Each call starts its own routine, so a double tap merely sets the same states twice; an empty
// handle skips only its own half.
void LoadNewPanle::ShowOldCanvse() { startRoutine(swapBack()); }

engine::Routine LoadNewPanle::swapBack() {
  co_await engine::WaitSeconds{kDelaySeconds};
  if (engine::SceneObject* old = OldCanvse.get()) old->setActive(true);
  if (engine::SceneObject* fresh = NewCanvse.get()) fresh->setActive(false);
}

}  // namespace game
