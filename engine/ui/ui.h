#pragma once
// Everything of the UI module in one include.
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/collect_draw_list.h"
#include "engine/ui/pointer_system.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/sprite_texture_source.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
