#pragma once
// Turns the live scene into the frame's draw list, in painter's order (paint_order.h).
// Images, sprite renderers and particles become SpriteCmds whose texture is the
// const Sprite*; texts become TextCmds. Disabled components, fully transparent
// colours and empty texts produce nothing.
#include "engine/core/runtime.h"
#include "engine/render/draw_list.h"

namespace engine {

// What a frame's picture shows: the whole screen, or the app's own objects only,
// the platform's views over it (PlatformView: adverts, consent dialog) left out, as
// in the pictures an app takes of itself.
enum class FrameContent { Screen, AppOnly };

DrawList collectDrawList(Runtime& rt, FrameContent content = FrameContent::Screen);
// The same into `out`, keeping its memory: the form to use every frame.
void collectDrawList(Runtime& rt, DrawList& out, FrameContent content = FrameContent::Screen);

}  // namespace engine
