/*
 * Compares the two texts once a frame and writes its own only when they differ.
 */
#include "game/flow/text_mirror.h"

#include "engine/core/scene_object.h"

namespace game {

DRESSUP_COMPONENT(TextMirror, "TextMirror")

void TextMirror::update() {
  const engine::Text* from = source.get();
  engine::Text* to = object().get<engine::Text>();
  if (from && to && to->text() != from->text()) to->setText(from->text());
}

}  // namespace game
