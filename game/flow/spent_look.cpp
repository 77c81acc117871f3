/*
 * Polls its own object's Button each frame until the button stops being interactable, then
 * repaints the object once. The latch in spent_ makes the change one-way: enabling the button
 * again does not bring the old look back.
 */
#include "game/flow/spent_look.h"

#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"

namespace game {

DRESSUP_COMPONENT(SpentLook, "SpentLook")

void SpentLook::describe(engine::TypeBuilder<SpentLook>& t) {
  t.field("spentColor", &SpentLook::spentColor)
      .field("spentText", &SpentLook::spentText)
      .field("label", &SpentLook::label)
      .field("hidden", &SpentLook::hidden);
}

void SpentLook::update() {
  if (spent_) return;
  const engine::Button* button = object().get<engine::Button>();
  if (!button || button->interactable) return;
  spent_ = true;
  if (engine::UiImage* image = object().get<engine::UiImage>()) image->setColor(spentColor);
  // An empty spentText leaves the label as it is.
  if (engine::Text* l = label.get(); l && !spentText.empty()) l->setText(spentText);
  if (engine::SceneObject* h = hidden.get()) h->setActive(false);
}

}  // namespace game
