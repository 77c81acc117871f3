/*
 * Applies the component macro to Text, under the name "Text".
 */
#include "engine/ui/text.h"

#include "engine/core/scene_object.h"

DRESSUP_COMPONENT(engine::Text, "Text")
