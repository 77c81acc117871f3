/*
 * Passes Canvas to the component macro; its members are defined inline.
 */
#include "engine/ui/canvas.h"

#include "engine/core/scene_object.h"

DRESSUP_COMPONENT(engine::Canvas, "Canvas")
