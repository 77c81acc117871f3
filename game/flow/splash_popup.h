#pragma once
// The splash's policy gate and timed background load.
//
// SplashPopup: when the scene starts, a policy accepted on an earlier launch
// ("PrivacyPolicy" = 1) goes straight on; otherwise PolicyPanel is shown until
// Accept. Going on means, in this order: the loading view's object is activated and
// told OnAccept, the scene with build index LevelToLoadIndex starts loading in the
// background with activation held back, PolicyPanel is hidden, and consent
// gathering starts. The bar value grows by frame time / LoadingDuration each frame
// whatever the real load time; the next scene takes over at the first frame on
// which the bar is full and the load is finished.
//
// m_SplashBase is the object carrying the loading view (a SplashBase, such as
// SplashLoadingDummy): scene references name objects, and the view may be any
// SplashBase type.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_image.h"

namespace game {

// The view the splash drives while it loads; OnAccept first, then OnLoadingLevel
// once a frame with the bar value (which may pass 1 on the last frame).
class SplashBase : public engine::Behaviour {
 public:
  virtual void OnAccept() = 0;
  virtual void OnLoadingLevel(float value) = 0;
};

class SplashLoadingDummy : public SplashBase {
 public:
  engine::Ref<engine::SceneObject> LoadingPanel;
  engine::Ref<engine::UiImage> LoadingSlider;

  static void describe(engine::TypeBuilder<SplashLoadingDummy>& t);
  void OnAccept() override;
  void OnLoadingLevel(float value) override;
};

class SplashPopup : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> PolicyPanel;
  engine::Ref<engine::SceneObject> m_SplashBase;
  int LevelToLoadIndex = 1;
  float LoadingDuration = 7.0f;

  static void describe(engine::TypeBuilder<SplashPopup>& t);

  void start() override;
  void Accept();
  void VisitWebsite();

 private:
  void goOn();
  SplashBase* view() const;
  engine::Routine LoadLevel();
};

}  // namespace game
