#pragma once
// BackKeyButton: the device's back key (released in this frame) clicks the button on
// the same object, as a tap would. It presses only what a tap could reach: the button
// must be shown and clickable and nothing may cover its centre (a modal panel's dimmed
// backing covers what is behind it). Of several such buttons only the top-most one is
// pressed, once per release, so a pop-up's close control wins over the screen below
// it, and a panel without one (a time-up or level-complete panel, the consent form)
// keeps the back key from reaching anything behind it.
#include "engine/core/component.h"

namespace game {

class BackKeyButton : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<BackKeyButton>&) {}
  // Installs the runtime's back-key service (once): it does the pressing.
  void awake() override;

  // The control the back key presses now, if any.
  static engine::SceneObject* topMost(engine::Runtime& rt);
};

}  // namespace game
