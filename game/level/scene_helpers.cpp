/*
 * Switches scene objects and their images on and off for the level code, treating a null object as
 * nothing to do. The highlight helpers rely on a fixed child order under an item button: child 0
 * carries the normal image and child 1 the chosen mark.
 */
#include "game/level/scene_helpers.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_image.h"

namespace game::level_detail {

void setShown(engine::SceneObject* object, bool shown) {
  if (object) object->setActive(shown);
}

bool isShown(const engine::SceneObject* object) { return object && object->activeSelf(); }

engine::SceneObject* objectOf(const engine::Ref<engine::UiImage>& image) {
  engine::UiImage* i = image.get();
  return i ? &i->object() : nullptr;
}

engine::SceneObject* firstChild(engine::SceneObject* object) { return object ? object->child(0) : nullptr; }

engine::UiImage* firstChildImage(engine::SceneObject* object) {
  engine::SceneObject* child = firstChild(object);
  return child ? child->get<engine::UiImage>() : nullptr;
}

// Selecting turns on the highlight and the mark on child 1 and turns off the image on child 0;
// deselecting reverses all three.
void setHighlighted(engine::UiImage* highlight, bool selected) {
  if (!highlight) return;
  highlight->setEnabled(selected);
  if (engine::UiImage* inner = firstChildImage(&highlight->object())) inner->setEnabled(!selected);
  showChosenMark(&highlight->object(), selected);
}

void showChosenMark(engine::SceneObject* owner, bool chosen) {
  engine::SceneObject* mark = owner ? owner->child(1) : nullptr;
  if (engine::UiImage* image = mark ? mark->get<engine::UiImage>() : nullptr) image->setEnabled(chosen);
}

}  // namespace game::level_detail
