#pragma once
// SelectionScene: an event-selection screen ("SelectionFreeMode" or
// "SelectionMultiEvents"). When it starts, the strip of event buttons (Content)
// slides into place and its scroll view starts working on arrival; each event whose
// unlock key (FreeMode_LevelsName / Challenge_LevelsName, same order as the buttons
// and lock overlays) holds 1 gets a working button and loses its lock. The free-mode
// screen also shows the congratulation panel once after the first win. Two strips
// named "Content1" and "Content2" page in opposite directions with the arrows.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/flow/click_sounds.h"

namespace game {

class SelectionScene : public engine::Behaviour {
 public:
  static constexpr float kStripSeconds = 1.0f;
  static constexpr float kPageStep = 550.0f;
  static constexpr float kPageSeconds = 0.1f;

  engine::Ref<engine::SceneObject> Content;
  // Where the strip comes to rest (its parent's local coordinates).
  engine::Vec3 ContentTarget{3.5022f, -1690.276f, 0};
  SoundSources SoundsArray;
  engine::Ref<engine::Text> CoinsAre;
  std::vector<engine::Ref<engine::SceneObject>> FreeModeEvents_Array, ChallengeModeEvents_Array;
  std::vector<engine::Ref<engine::Button>> FreeModeEvents_ButtonArray, ChallengeModeEvents_ButtonArray;
  std::vector<std::string> FreeMode_LevelsName, Challenge_LevelsName;
  std::vector<engine::Ref<engine::Button>> lockedbtn;
  std::vector<engine::Ref<engine::SceneObject>> Lockimages;
  std::vector<engine::Ref<engine::SceneObject>> PopUps;  // 2: the rate-us pop-up
  engine::Ref<engine::SceneObject> congoUnlockPanel;

  static void describe(engine::TypeBuilder<SelectionScene>& t);

  void start() override;
  void update() override;

  void EventSelection(int num);
  void EventName(const std::string& scenename);
  void Home();
  void MultiSelection();
  void LeftClick();
  void RightClick();
  void YesRateApp();
  void CrossRate();
  void UnlockItemsPurchased();
  void SoundsPlay();

 private:
  void unlock(const std::vector<engine::Ref<engine::SceneObject>>& overlays,
              const std::vector<engine::Ref<engine::Button>>& buttons, const std::vector<std::string>& keys);
  void slideStrip();
  void page(float content1Step, const char* content2Label);
};

}  // namespace game
