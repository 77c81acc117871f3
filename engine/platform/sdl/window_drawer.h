#pragma once
// What the window's frame loop draws a frame with: SdlRenderer through SDL's GPU
// renderer, or SurfaceDrawer, our software renderer writing the window's own
// pixels. Both draw the canvas fitted to the window, with black bars.
#include <functional>
#include <memory>

#include "engine/platform/window_module.h"  // WindowDrawer
#include "engine/render/draw_list.h"

namespace engine {

class SdlWindow;

// The drawer for how the window presents. `uploaded` is called with each texture
// handle once the GPU holds its pixels (the software drawer keeps reading them).
std::unique_ptr<WindowDrawer> makeWindowDrawer(SdlWindow& window, TextureSource& textures,
                                               std::function<void(const void*)> uploaded = {});

}  // namespace engine
