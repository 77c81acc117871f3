#pragma once
// Small null-tolerant helpers the level controller uses on scene references: a
// reference the scene left empty makes the step do nothing.
#include "engine/core/handle.h"

namespace engine {
class SceneObject;
class UiImage;
}  // namespace engine

namespace game::level_detail {

void setShown(engine::SceneObject* object, bool shown);
bool isShown(const engine::SceneObject* object);  // active itself (false for none)
engine::SceneObject* objectOf(const engine::Ref<engine::UiImage>& image);
engine::SceneObject* firstChild(engine::SceneObject* object);
// The Image on the first child of `object`, or nullptr.
engine::UiImage* firstChildImage(engine::SceneObject* object);
// Item button highlight: selected = highlight image on, its first child's image off;
// not selected = the other way round.
void setHighlighted(engine::UiImage* highlight, bool selected);
// The shape that tells a chosen tab or item apart without its colours: the Image of
// the second child of `owner`, when it has one, shown only while chosen.
void showChosenMark(engine::SceneObject* owner, bool chosen);

}  // namespace game::level_detail
