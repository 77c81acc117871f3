/*
 * Lets scene buttons show or hide the object a component sits on, or change scene, where a link
 * settles on a name the build list holds before it asks the scene manager to load it.
 */
#include "game/flow/panel_switch.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"

namespace game {

DRESSUP_COMPONENT(PanelSwitch, "PanelSwitch")
DRESSUP_COMPONENT(SceneLink, "SceneLink")

void PanelSwitch::describe(engine::TypeBuilder<PanelSwitch>& t) {
  t.op("Open", &PanelSwitch::Open).op("Close", &PanelSwitch::Close);
}

void PanelSwitch::Open() { object().setActive(true); }
void PanelSwitch::Close() { object().setActive(false); }

void SceneLink::describe(engine::TypeBuilder<SceneLink>& t) {
  t.field("scene", &SceneLink::scene).field("fallback", &SceneLink::fallback);
  // The announced target follows the same empty-name rule as Load(); the fallback is not part of
  // it.
  t.op("Load", &SceneLink::Load).leadsTo([](const SceneLink& l, const engine::OpArg&) {
    return std::vector<std::string>{l.scene.empty() ? l.runtime().activeSceneName() : l.scene};
  });
}

void SceneLink::Load() {
  engine::SceneManager& scenes = runtime().scenes();
  const std::string active = runtime().activeSceneName();
  const std::string wanted = scene.empty() ? active : scene;
  if (scenes.has(wanted)) {
    scenes.load(wanted);
    return;
  }
  // The second name is checked as well: when it is missing too, only the error is logged and the
  // current scene stays.
  const std::string instead = fallback.empty() ? active : fallback;
  engine::log().warning("SceneLink: scene '" + wanted + "' is not in the build list; loading '" + instead + "' instead");
  if (scenes.has(instead)) scenes.load(instead);
  else engine::log().error("SceneLink: scene '" + instead + "' is not in the build list either");
}

}  // namespace game
