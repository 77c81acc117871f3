#pragma once
// SpentLook: a one-time button (the congratulation panel's "Double coins") that
// looks used up once its button stops taking taps: its image takes `spentColor`,
// its label says `spentText` and `hidden` (the video badge) goes.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace game {

class SpentLook : public engine::Behaviour {
 public:
  engine::Color spentColor{0.62f, 0.58f, 0.66f, 1.0f};
  std::string spentText;
  engine::Ref<engine::Text> label;
  engine::Ref<engine::SceneObject> hidden;

  static void describe(engine::TypeBuilder<SpentLook>& t);
  void update() override;
  bool spent() const { return spent_; }

 private:
  bool spent_ = false;
};

}  // namespace game
