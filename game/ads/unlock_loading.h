#pragma once
// unlockLoading: an animation event (Adeffect) that switches off its own object's
// animator, so a one-off effect stays on its last frame.
#include "engine/core/component.h"

namespace game {

class unlockLoading : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<unlockLoading>& t);
  void Adeffect();
};

}  // namespace game
