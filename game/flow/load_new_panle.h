#pragma once
// LoadNewPanle: swaps back from a panel to the one it replaced, 1.5 s (game time)
// after ShowOldCanvse.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace game {

class LoadNewPanle : public engine::Behaviour {
 public:
  static constexpr float kDelaySeconds = 1.5f;
  engine::Ref<engine::SceneObject> OldCanvse, NewCanvse;

  static void describe(engine::TypeBuilder<LoadNewPanle>& t);
  void ShowOldCanvse();

 private:
  engine::Routine swapBack();
};

}  // namespace game
