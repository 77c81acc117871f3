#pragma once
// BackKeyButton: the device's back key (released in this frame) clicks the button on
// the same object, as a tap would. It presses only what a tap could reach: the button
// must be shown and clickable and nothing may cover its centre (a modal panel's dimmed
// backing covers what is behind it). Of several such buttons only the top-most one is
// pressed, so a pop-up's close control wins over the screen below it, and a panel
// without one (a time-up or level-complete panel, the consent form) keeps the back key
// from reaching anything behind it.
#include <cstdint>

#include "engine/core/component.h"

namespace game {

class BackKeyButton : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<BackKeyButton>&) {}
  void update() override;

 private:
  // The first BackKeyButton updated in a frame picks for all of them.
  static void pressTopMost(engine::Runtime& rt);
};

}  // namespace game
