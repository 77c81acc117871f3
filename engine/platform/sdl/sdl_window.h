#pragma once
// The desktop window: portrait and resizable, drawing at the full pixel density of
// the screen. It presents either through SDL's renderer (on the GPU, with vsync,
// when the system offers it; SDL's own software renderer otherwise) or, when GL
// would run on the CPU anyway, through its own pixels, which our software
// renderer fills (see SurfaceDrawer): no GL driver is loaded then.
#include <memory>
#include <string>
#include <string_view>

#include <SDL.h>

#include "engine/platform/sdl/changed_pixels.h"
#include "engine/platform/window_module.h"
#include "engine/render/image.h"

namespace engine {

class SdlWindow final : public GameWindow {
 public:
  // nullptr with the reason when there is no display (or no renderer at all).
  static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }  // nullptr when software()
  bool software() const { return renderer_ == nullptr; }
  void windowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }
  void drawableSize(int& w, int& h) const override;
  bool vsync() const override { return vsync_; }
  const std::string& rendererName() const override { return rendererName_; }
  void setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }
  // Through its own pixels, sends only the boxes the drawer reported repainted.
  void present() override;
  ChangedPixels& changedPixels() { return changed_; }
  // The frame drawn so far (call before present), as RGB at the drawable size.
  bool readFramePixels(Image& rgb) const override;
  void resize(int width, int height) override { SDL_SetWindowSize(window_, width, height); }
  bool closeRequested() override;
  std::unique_ptr<WindowDrawer> makeDrawer(TextureSource& textures) override;
  std::unique_ptr<GameLoop> makeGameLoop(Runtime& runtime) override;

 private:
  SdlWindow() = default;
  static int watchExposure(void* self, SDL_Event* event);
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  std::string rendererName_;
  ChangedPixels changed_;
};

}  // namespace engine
