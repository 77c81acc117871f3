/*
 * Lets scene buttons load a scene by name or switch a panel on and off; each target arrives as the
 * operation's argument, so the component keeps no state.
 */
#include "game/flow/menu_actions.h"

#include "engine/core/runtime.h"

namespace game {

DRESSUP_COMPONENT(MenuActions, "MenuActions")

void MenuActions::describe(engine::TypeBuilder<MenuActions>& t) {
  // The argument is itself the destination, so it is declared unchanged.
  t.op("Load", &MenuActions::Load)
      .leadsTo([](const MenuActions&, const engine::OpArg& a) { return std::vector<std::string>{std::get<std::string>(a)}; })
      .op("Show", &MenuActions::Show)
      .op("Hide", &MenuActions::Hide);
}

void MenuActions::Load(const std::string& scene) { runtime().scenes().load(scene); }

void MenuActions::Show(engine::SceneObject* panel) {
  if (panel) panel->setActive(true);
}

void MenuActions::Hide(engine::SceneObject* panel) {
  if (panel) panel->setActive(false);
}

}  // namespace game
