#pragma once
// The level's description pop-ups.
//
//  - DesciptionPanelOpen (the help pop-up): when shown it hides its leave button,
//    scales its content open over 0.6 s and then slows the game to a time scale of
//    0.01, showing the leave button 0.02 s of game time (2 real seconds) later.
//    DisablePop, and the pop-up's closing, put the time scale back to 1.
//  - DescriptionFreeMode: when shown it hides its leave button for 3 s.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class DesciptionPanelOpen : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> Levebtn;

  static constexpr float kSlowTimeScale = 0.01f;
  static constexpr float kLeaveButtonDelay = 0.02f;  // game time: 2 s of real time at the slow scale

  static void describe(engine::TypeBuilder<DesciptionPanelOpen>& t);
  void onEnable() override;
  void onDisable() override;
  void DisablePop();
  void ShowLevebtn();

 private:
  bool open_ = false;  // shown and not yet closed: only then may the opening slow the game
};

class DescriptionFreeMode : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> Levebtn;

  static constexpr float kLeaveButtonDelay = 3;

  static void describe(engine::TypeBuilder<DescriptionFreeMode>& t);
  void onEnable() override;
  void ShowLevebtn();
};

}  // namespace game
