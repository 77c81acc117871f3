#pragma once
// LoadingHandeler_CB: the protocol of a loading scene. When the scene starts the
// banner is asked for and the target chosen: ScenetoLoad of the game state in a
// scene whose name contains "Loading2", "MainSelection" in any other. The target
// loads in the background with activation held back while the bar advances by the
// load's progress / 90 every 0.022 s of real time (so at least 100 steps); once
// full, 3 s later the button works and "tap to continue" shows, and 10 s after
// that the scene hands over by itself. All waits are real time: a paused game
// still loads. In cross-promotion mode only the banner is asked for.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace game {

enum class SceneUnlocking { FromSceneString = 0, FromSceneIndex = 1 };

class LoadingHandeler_CB : public engine::Behaviour {
 public:
  static constexpr float kStepSeconds = 0.022f;
  static constexpr float kTapDelaySeconds = 3.0f;
  static constexpr float kSelfContinueSeconds = 10.0f;

  bool IsForCrossPromotion = false;
  SceneUnlocking sceneUnloking = SceneUnlocking::FromSceneIndex;
  int sceneIndex = 0;
  std::string sceneName;
  engine::Ref<engine::UiImage> slider;
  engine::Ref<engine::Text> sliderText;
  engine::Ref<engine::SceneObject> loadingObject, TapToContinueObject;
  engine::Ref<engine::Button> loadingButton;
  float progress = 0;

  static void describe(engine::TypeBuilder<LoadingHandeler_CB>& t);

  void start() override;
  void LoadNextScene() { handOver(); }
  void CallToNextScene() { handOver(); }

 private:
  engine::Routine Loading();
  void handOver();

  std::shared_ptr<engine::AsyncLoad> sceneToLoad;
};

}  // namespace game
