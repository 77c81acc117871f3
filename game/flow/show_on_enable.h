#pragma once
// ShowOnEnable: shows its objects each time its own object is enabled, so a panel
// that hides parts of itself when it closes (the exit confirmation's faces) shows
// them again when it opens.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace game {

class ShowOnEnable : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> objects;

  static void describe(engine::TypeBuilder<ShowOnEnable>& t) { t.field("objects", &ShowOnEnable::objects); }
  void onEnable() override {
    for (auto& o : objects)
      if (engine::SceneObject* shown = o.get()) shown->setActive(true);
  }
};

}  // namespace game
