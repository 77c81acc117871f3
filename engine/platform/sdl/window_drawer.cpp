/*
 * Chooses the drawer by whether the window has an SDL renderer, so the frame loop can work through
 * WindowDrawer alone.
 */
#include "engine/platform/sdl/window_drawer.h"

#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/platform/sdl/sdl_surface_drawer.h"
#include "engine/platform/sdl/sdl_window.h"

namespace engine {

std::unique_ptr<WindowDrawer> makeWindowDrawer(SdlWindow& window, TextureSource& textures,
                                               std::function<void(const void*)> uploaded) {
  // The drawer reports into the window's ChangedPixels, which present() reads, so the window must
  // outlive it.
  if (window.software()) return std::make_unique<SurfaceDrawer>(window.window(), textures, &window.changedPixels());
  auto gpu = std::make_unique<SdlRenderer>(window.renderer(), textures);
  if (uploaded) gpu->setUploaded(std::move(uploaded));
  return gpu;
}

}  // namespace engine
