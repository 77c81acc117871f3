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

#include "engine/render/image.h"

namespace engine {

enum class WindowRenderer {
  Auto,      // Software when the display has no GPU for GL (gpuLikelyAccelerated), Gpu otherwise
  Gpu,       // SDL's renderer
  Software,  // the window's own pixels
};

// "auto", "gpu" or "software"; anything else gives Auto.
WindowRenderer windowRendererNamed(std::string_view name);

struct WindowOptions {
  std::string title = "Dress Up";
  int width = 540, height = 960;  // points; shrunk to fit a smaller screen, keeping the shape
  WindowRenderer renderer = WindowRenderer::Auto;
};

class SdlWindow {
 public:
  // nullptr with the reason when there is no display (or no renderer at all).
  static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }  // nullptr when software()
  bool software() const { return renderer_ == nullptr; }
  void windowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }
  void drawableSize(int& w, int& h) const;
  bool vsync() const { return vsync_; }
  const std::string& rendererName() const { return rendererName_; }
  void setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }
  void present();
  // The frame drawn so far (call before present), as RGB at the drawable size.
  bool readFramePixels(Image& rgb) const;

 private:
  SdlWindow() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  std::string rendererName_;
};

}  // namespace engine
