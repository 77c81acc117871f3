/*
 * Applies the component macro to SpriteRenderer, under the name "SpriteRenderer".
 */
#include "engine/ui/sprite_renderer.h"

#include "engine/core/scene_object.h"

DRESSUP_COMPONENT(engine::SpriteRenderer, "SpriteRenderer")
