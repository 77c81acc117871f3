// The zoom animations of the dressed character.
#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "game/level/dress_up.h"

namespace game {

// The animator may have been switched off by another step; it is enabled before
// every state it plays.
void DressUp::playCharacterState(std::string_view state) {
  engine::SceneObject* target = character.get();
  if (!target) return;
  engine::Animator* animator = target->get<engine::Animator>();
  if (!animator) {
    engine::log().error("DressUp: 'character' has no Animator to play " + std::string(state));
    return;
  }
  animator->setEnabled(true);
  animator->play(state);
}

}  // namespace game
