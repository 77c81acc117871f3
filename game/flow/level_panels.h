#pragma once
// The dress-up level's feedback panels, each a behaviour on its own panel object.
// The level opens and closes them; these say what each does once shown.
//
//  - Congo: the level-complete panel. When shown it shows the coin bar, grows the
//    continue button 4 s later, reports the completion and asks for the
//    "LevelComplete" interstitial; every frame it shows the coin balance.
//  - FailedPanel: when shown, hides the exit question and the timer panel.
//  - TimesUpPanel: a ten-second last chance that starts counting when the panel is
//    shown; at zero, unless the look was submitted, it gives way to the failed
//    panel (at most once per panel).
//  - BoardScore: the score board; the end of its flip animation (an animation event
//    calling AfterFlip) runs the level's current scoring stage.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class Text;
}

namespace game {

class Congo : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> Continue, Coinbar;
  engine::Ref<engine::Text> Coinstext;

  static void describe(engine::TypeBuilder<Congo>& t);
  void onEnable() override;
  void update() override;
  void GrowContinue();  // 4 s after the panel is shown
};

class FailedPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> WantToExitPanel, TimerPanel;

  static void describe(engine::TypeBuilder<FailedPanel>& t);
  void onEnable() override;
};

class TimesUpPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> sec;
  int second = 10;
  bool mb = true;  // the countdown has not expired yet
  engine::Ref<engine::SceneObject> FailedPanel, WantToModifyPanel;

  static constexpr int kSeconds = 10;

  static void describe(engine::TypeBuilder<TimesUpPanel>& t);
  void onEnable() override;
  void update() override;
  void StopAll();  // the panel's buttons: stops the countdown

 private:
  engine::Routine countdown();
  void expire();
};

class BoardScore : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<BoardScore>& t);
  void AfterFlip();
};

}  // namespace game
