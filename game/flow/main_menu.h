#pragma once
// MainMenu: the title screen. Play fills the bar over 2.5 s and then opens
// "MainSelection" (the button works once); the sound switch, the privacy panel
// (PopUps[0]), the rating, privacy and more-games links, and the exit confirmation
// (PopUps[1]) that the back key shows. MoodScript on the confirmation's faces
// forwards to the live menu.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/flow/click_sounds.h"

namespace game {

class MainMenu : public engine::Behaviour {
 public:
  static constexpr float kPlayBarSeconds = 2.5f;

  // The live menu; nullptr when no menu scene runs.
  static MainMenu* instance();

  std::vector<engine::Ref<engine::SceneObject>> PopUps;  // 0: privacy panel, 1: exit confirmation
  SoundSources SoundsArray;
  engine::Ref<engine::UiImage> Bar;
  engine::Ref<engine::Button> Playbtn;
  engine::Ref<engine::SceneObject> sad, happy;

  static void describe(engine::TypeBuilder<MainMenu>& t);

  void start() override;
  void update() override;
  void onDestroy() override;

  void Play();
  void SoundOnOff();
  void PrivacyClick();
  void AcceptPrivacy();
  void VisitSite();
  void YesRateApp();
  void MoreGm();
  void YesExit();
  void NoExit();
  void SoundsPlay();

 private:
  void showPopUp(std::size_t index, bool shown);
};

class MoodScript : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<MoodScript>& t);
  void NoExitBtn();
  void PanelOff();
};

// The settings panel of the mode-selection screen: shows the sound icon that
// matches the sound setting each time it is shown.
class SettingPanel : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<SettingPanel>&) {}
  void onEnable() override;
};

}  // namespace game
