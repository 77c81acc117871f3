/*
 * Collects the scene into list_, draws it through the drawer and returns whether the window's
 * pixels could be read.
 */
#include "engine/platform/sdl/sdl_screen_capture.h"

#include "engine/platform/sdl/window_drawer.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/ui/collect_draw_list.h"

namespace engine {

bool SdlScreenCapture::captureRgb(Runtime& rt, Image& out) {
  collectDrawList(rt, list_, FrameContent::AppOnly);
  drawer_.draw(list_);
  return window_.readFramePixels(out);
}

}  // namespace engine
