/*
 * Switches off the Animator on its own object when Adeffect is called, or logs a warning with the
 * object's path if there is none.
 */
#include "game/ads/unlock_loading.h"

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"

namespace game {

DRESSUP_COMPONENT(unlockLoading, "unlockLoading")

void unlockLoading::describe(engine::TypeBuilder<unlockLoading>& t) { t.op("Adeffect", &unlockLoading::Adeffect); }

void unlockLoading::Adeffect() {
  if (auto* animator = object().get<engine::Animator>()) animator->setEnabled(false);
  else engine::log().warning("unlockLoading on " + object().path() + ": no Animator to stop");
}

}  // namespace game
