#pragma once
// Small scene helpers for the level's panels, bound to buttons in scene data.
//
//  - PanelSwitch: Open() and Close() show and hide its own object (a panel's OK or
//    close button closes the panel with it).
//  - SceneLink: Load() loads `scene` by name at the end of the frame (empty: the
//    active scene again). A scene that is not in the build list is logged and
//    `fallback` is loaded instead (empty: the active scene again).
#include <string>

#include "engine/core/component.h"

namespace game {

class PanelSwitch : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<PanelSwitch>& t);
  void Open();
  void Close();
};

class SceneLink : public engine::Behaviour {
 public:
  std::string scene;
  std::string fallback;

  static void describe(engine::TypeBuilder<SceneLink>& t);
  void Load();
};

}  // namespace game
