/*
 * Applies the component macro to UiImage, under the name "Image".
 */
#include "engine/ui/ui_image.h"

#include "engine/core/scene_object.h"

DRESSUP_COMPONENT(engine::UiImage, "Image")
