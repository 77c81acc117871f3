#pragma once
// Notices that look after themselves:
//  - PanelReward: every time its object is enabled it hides itself 1.5 s later
//    (scaled time, so a paused game keeps it up).
//  - PanelOnAchiv: every time its object is enabled its Content slides down from
//    (299.4, 915) to (299.4, 15.90007) in 1 s, linear, on scaled time.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
}

namespace game {

class PanelReward : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<PanelReward>& t);
  void onEnable() override;
  void OffPanel();
};

class PanelOnAchiv : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> Content;

  static void describe(engine::TypeBuilder<PanelOnAchiv>& t);
  void onEnable() override;
};

}  // namespace game
