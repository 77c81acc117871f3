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

// After a failed rating the zoom-out has left her lowered and smaller: back to dressing
// she stands where she stood, at rest (the default state's first frame) or, with the
// make-up categories shown, in the face zoom they go with.
void DressUp::restoreCharacterStance() {
  if (!DressGridCheck) {
    playCharacterState("CharFaceZoom");
    return;
  }
  engine::SceneObject* target = character.get();
  engine::Animator* animator = target ? target->get<engine::Animator>() : nullptr;
  if (!animator) return;
  animator->setEnabled(true);
  animator->rebind();
}

}  // namespace game
