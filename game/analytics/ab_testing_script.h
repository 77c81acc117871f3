#pragma once
// The launch A/B split: decided once per install from the remote configuration
// value "GLMisWorld" ("1" -> scenario 1, anything else -> 0) the first time the scene
// starts with network and a ready configuration. Until then every start stores
// scenario 0 and leaves the split undecided, so it is tried again next time.
#include "engine/core/component.h"

namespace game {

class ABTestingScript : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<ABTestingScript>&) {}
  void start() override;
};

}  // namespace game
