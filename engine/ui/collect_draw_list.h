#pragma once
// Turns the live scene into the frame's draw list, in painter's order (paint_order.h).
// Images, sprite renderers and particles become SpriteCmds whose texture is the
// const Sprite*; texts become TextCmds. Disabled components, fully transparent
// colours and empty texts produce nothing.
#include "engine/core/runtime.h"
#include "engine/render/draw_list.h"

namespace engine {

DrawList collectDrawList(Runtime& rt);
// The same into `out`, keeping its memory: the form to use every frame.
void collectDrawList(Runtime& rt, DrawList& out);

}  // namespace engine
