#pragma once
// MenuActions: the plain button actions a menu screen needs besides its own
// behaviour: open a scene directly, show or hide a panel.
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace game {

class MenuActions : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<MenuActions>& t);
  void Load(const std::string& scene);
  void Show(engine::SceneObject* panel);
  void Hide(engine::SceneObject* panel);
};

}  // namespace game
