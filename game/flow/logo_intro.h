#pragma once
// NewLoadingZumblyScript: the animated logo of the splash. When its scene starts the
// banner is hidden (at once, after 1 s and after 2 s); then the background slides to
// its place (1 s), the character pops up (0.4 s), the three logo letters pop up one
// after another (0.3 s each) and the caption appears. The objects start hidden in
// the scene (scale 0, background off its place); the tweens reveal them.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace game {

class NewLoadingZumblyScript : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> BlueBackGround, Girl, LogoLetter1, LogoLetter2, LogoLetter3, LogoCaption;

  static void describe(engine::TypeBuilder<NewLoadingZumblyScript>& t);
  void start() override;
  void HideBanner();

 private:
  void popLetter(int index);
};

}  // namespace game
