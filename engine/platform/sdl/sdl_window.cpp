#include "engine/platform/sdl/sdl_window.h"

#include <cstdlib>
#include <string_view>

#include "engine/platform/sdl/gpu_probe.h"
#include "engine/platform/sdl/sdl_game_loop.h"
#include "engine/platform/sdl/window_drawer.h"
#include "engine/platform/window_size.h"

namespace engine {
namespace {

// The window's size for the usable area of its screen (the desktop less its
// panels), keeping the shape asked for.
void fitToScreen(int& w, int& h) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  const PixelSize fitted = fitWindowSize({w, h}, {usable.w, usable.h});
  w = fitted.width;
  h = fitted.height;
}

bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// SDL's video start-up on X opens an input method, which parses the locale's
// compose table (thousands of lines, about a tenth of the start-up under Xvfb).
// The game reads keys, never composed text, so an empty table is asked for,
// unless the player chose a table of their own; only for that call, so programs
// the game starts (a browser for a link) keep the player's compose keys.
bool initVideo() {
  const bool ownTable = envSet("XCOMPOSEFILE");
  if (!ownTable) setenv("XCOMPOSEFILE", "/dev/null", 1);
  const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!ownTable) unsetenv("XCOMPOSEFILE");
  return ok;
}

// SDL falls back to drivers that show nothing (offscreen, dummy) when there is no
// display; those count only when asked for by name in SDL_VIDEODRIVER. Without a
// display variable nothing is tried at all, which keeps the message to one line.
bool findDisplay(std::string& error) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!envSet("SDL_VIDEODRIVER") && !envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) {
    error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  if (!initVideo()) {
    error = SDL_GetError();
    return false;
  }
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display found";
    return false;
  }
  return true;
}

// Decides between the window's own pixels and SDL's renderer, and readies the
// pixels when they are chosen. Falls back to the renderer if they cannot be had.
bool useOwnPixels(WindowRenderer choice, SDL_Window* window) {
  if (choice == WindowRenderer::Gpu || (choice == WindowRenderer::Auto && gpuLikelyAccelerated(window))) return false;
  // Otherwise SDL would back the window's pixels with a GL texture, making the
  // very GL context this path avoids.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_GetWindowSurface(window) != nullptr;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string& error) {
  if (!findDisplay(error)) return nullptr;
  std::unique_ptr<SdlWindow> win(new SdlWindow());
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (!options.vsync) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // The mouse stays a mouse: no made-up finger events from it (SdlInput drops the
  // mouse events SDL makes up from touches).
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  int w = options.width, h = options.height;
  fitToScreen(w, h);
  win->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!win->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  if (useOwnPixels(options.renderer, win->window_)) {
    win->rendererName_ = "surface";  // SDL's own software renderer is "software"
    SDL_AddEventWatch(&SdlWindow::watchExposure, win.get());
    return win;
  }
  win->renderer_ = SDL_CreateRenderer(win->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!win->renderer_) win->renderer_ = SDL_CreateRenderer(win->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!win->renderer_) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(win->renderer_, &info) == 0) {
    win->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    win->rendererName_ = info.name ? info.name : "";
  }
  return win;
}

void SdlWindow::drawableSize(int& w, int& h) const {
  if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return;
  }
  // The pixels drawn are the window surface's, whatever the screen's density.
  if (SDL_Surface* s = SDL_GetWindowSurface(window_)) {
    w = s->w;
    h = s->h;
    return;
  }
  SDL_GetWindowSize(window_, &w, &h);
}

void SdlWindow::present() {
  if (renderer_) {
    SDL_RenderPresent(renderer_);
    return;
  }
  if (changed_.whole()) SDL_UpdateWindowSurface(window_);
  else if (!changed_.rects().empty())
    SDL_UpdateWindowSurfaceRects(window_, changed_.rects().data(), static_cast<int>(changed_.rects().size()));
  changed_.sent();
}

// The screen may have lost what the window showed (uncovered, shown again, resized):
// the next present sends all of it.
int SdlWindow::watchExposure(void* self, SDL_Event* event) {
  auto* win = static_cast<SdlWindow*>(self);
  if (event->type == SDL_WINDOWEVENT && event->window.windowID == SDL_GetWindowID(win->window_)) {
    switch (event->window.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        win->changed_.everything();
        break;
      default:
        break;
    }
  }
  return 0;
}

SdlWindow::~SdlWindow() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  else SDL_DelEventWatch(&SdlWindow::watchExposure, this);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::closeRequested() {
  bool closed = false;
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (e.type == SDL_QUIT) closed = true;
  return closed;
}

std::unique_ptr<WindowDrawer> SdlWindow::makeDrawer(TextureSource& textures) {
  return makeWindowDrawer(*this, textures);
}

std::unique_ptr<GameLoop> SdlWindow::makeGameLoop(Runtime& runtime) {
  return std::make_unique<SdlGameLoop>(*this, runtime);
}

bool SdlWindow::readFramePixels(Image& rgb) const {
  int w = 0, h = 0;
  drawableSize(w, h);
  if (w <= 0 || h <= 0) return false;
  Image frame(w, h, 3);
  if (renderer_) {
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, frame.pixels.data(), w * 3) != 0) return false;
  } else {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s || s->w != w || s->h != h) return false;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    const int done = SDL_ConvertPixels(w, h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGB24,
                                       frame.pixels.data(), w * 3);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (done != 0) return false;
  }
  rgb = std::move(frame);
  return true;
}

}  // namespace engine
