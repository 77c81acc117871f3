/*
 * Polls input every frame and turns a released escape key into click() on the button found beside
 * it, ignoring the key when no button is there.
 */
#include "game/flow/back_key_button.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"

namespace game {

DRESSUP_COMPONENT(BackKeyButton, "BackKeyButton")

void BackKeyButton::update() {
  if (!runtime().input().keyUp("escape")) return;
  if (engine::Button* button = object().get<engine::Button>(); button && button->clickable()) button->click();
}

}  // namespace game
