#pragma once
// BackKeyButton: the device's back key (released in this frame) clicks the button on
// the same object, as a tap would: only while that button is shown and clickable.
// The level's home button carries one, so Escape leaves a level the way home does.
#include "engine/core/component.h"

namespace game {

class BackKeyButton : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<BackKeyButton>&) {}
  void update() override;
};

}  // namespace game
