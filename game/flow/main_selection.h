#pragma once
// MainSelection: the mode-selection screen. When it starts it registers as the live
// screen, stores "AppOpenAd" = 1, asks for the banner and sets free mode; shows the
// app-open advert when this launch's gate says so ("Show_AppOpen" 1 -> 2); shows the
// chosen profile picture; switches on the rate-us handler on its own object when a
// mode or event was chosen in this run; opens the challenge mode once a free-mode
// level was won; and shows the congratulation panel once after that win.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/flow/click_sounds.h"

namespace engine {
class Sprite;
}

namespace game {

inline constexpr const char* kStoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";

class MainSelection : public engine::Behaviour {
 public:
  // The live screen; nullptr when none runs.
  static MainSelection* Instance();

  SoundSources SoundsArray;
  engine::Ref<engine::Text> CoinsAre;
  std::vector<const engine::Sprite*> Photos;
  engine::Ref<engine::UiImage> MyPic;
  engine::Ref<engine::SceneObject> MultiBtn, MultiLockbtn, congoUnlockPanel, PhotoTakingPermissionPanel;

  static void describe(engine::TypeBuilder<MainSelection>& t);

  void start() override;
  void update() override;
  void onDestroy() override;

  void SceneSelection(int num);
  void soundsclick();
  void YesRateApp();
  void VisitSite();
  void MoreGames();
  void GetPermission();
  void CancelPermission();
  void SoundsPlay();

  // The stock picture for a stored choice: entry "PicNo" - 1 when "PicTrue" is 1,
  // else entry 0 (also for a stored number outside the list).
  static const engine::Sprite* chosenPhoto(engine::Runtime& rt, const std::vector<const engine::Sprite*>& photos);
};

}  // namespace game
