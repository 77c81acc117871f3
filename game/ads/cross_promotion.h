#pragma once
// Cross-promotion of the studio's other games.
//   CrossPromotionImages  shows one of its three pictures, a different one on each
//                         scene start of a run: 1, 2, 0, 1, ... (the shared `num`
//                         starts at 0 when the app starts; earlier pictures are not
//                         switched off by the step).
//   CrossPromotionObj     opens the store page of a promoted game: `url` is
//                         links.promotedGames[promotedGame].link of the settings.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace game {

class CrossPromotionImages : public engine::Behaviour {
 public:
  static constexpr float kShowDelay = 0.01f;
  static inline thread_local int num = 0;  // shared by every instance for the run of the app (its thread)

  std::vector<engine::Ref<engine::SceneObject>> CPImages;  // the three pictures

  static void describe(engine::TypeBuilder<CrossPromotionImages>& t);
  void start() override;
  void ShowNextImage();  // the delayed step
};

class CrossPromotionObj : public engine::Behaviour {
 public:
  int promotedGame = 0;  // which entry of links.promotedGames
  std::string url;       // read from the settings when the object is created

  static void describe(engine::TypeBuilder<CrossPromotionObj>& t);
  void awake() override;
  void CrossPromtionInvoke();
};

}  // namespace game
