#pragma once
// The rate-us prompt of the selection screens. PopupHandler_CB sits on the screen's
// own object, switched off in the scene; the screen switches it on once a mode or
// event was chosen in this run, and its start-up check then counts the visit: every
// third check shows rateUsPopUp until the player has rated ("AppRate" = 1).
// RateUsCheckObj is the pop-up's five-star panel: any star opens the store page and
// thanks the player.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"

namespace game {

class PopupHandler_CB : public engine::Behaviour {
 public:
  int ratePopupCount = 0;
  bool showingRatePopup = false;
  engine::Ref<engine::SceneObject> rateUsPopUp;

  static void describe(engine::TypeBuilder<PopupHandler_CB>& t);
  void start() override;
  void RateUs();
};

// Switches on the rate-us handler on `screen` exactly when `on` (before its start-up
// check, which runs in the next frame's start phase).
void enableRateUsHandler(engine::SceneObject& screen, bool on);

class RateUsCheckObj : public engine::Behaviour {
 public:
  static constexpr float kCloseControlDelay = 3.0f;
  static constexpr int kCloseControlChild = 6;

  std::vector<engine::Ref<engine::SceneObject>> SelectedStars_Img;
  std::vector<engine::Ref<engine::Button>> All_StarsBtn;
  engine::Ref<engine::SceneObject> SuggestionBox, ThankYou_Text, MainPanel;

  static void describe(engine::TypeBuilder<RateUsCheckObj>& t);
  void start() override;
  void StarClick(int n);
  void PostClick();
  void CrossRAteUSClick() { PostClick(); }

 private:
  engine::Routine thanks();
};

}  // namespace game
