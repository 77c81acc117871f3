#pragma once
// The desktop window and its SDL renderer: portrait and resizable, drawing at the
// full pixel density of the screen. The renderer is hardware accelerated with
// vsync when the system offers it, SDL's software renderer otherwise.
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/render/image.h"

namespace engine {

struct WindowOptions {
  std::string title = "Dress Up";
  int width = 540, height = 960;  // points; shrunk to fit a smaller screen, keeping the shape
};

class SdlWindow {
 public:
  // nullptr with the reason when there is no display (or no renderer at all).
  static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  void windowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }
  void drawableSize(int& w, int& h) const { SDL_GetRendererOutputSize(renderer_, &w, &h); }
  bool vsync() const { return vsync_; }
  const std::string& rendererName() const { return rendererName_; }
  void setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }
  void present() { SDL_RenderPresent(renderer_); }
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
