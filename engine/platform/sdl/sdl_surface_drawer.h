#pragma once
// Draws frames with the Cairo software renderer straight into the window's own
// pixels (SDL's window surface, shared memory with the X server on Linux), for
// displays where GL would run on the CPU anyway: no GL driver is loaded, which
// saves its start-up time and memory. Pixels in another format than XRGB8888 go
// through one frame-sized copy. A frame whose draw list equals the last one drawn
// into the same pixels is not drawn again: those pixels still hold its picture.
#include <SDL.h>

#include "engine/platform/sdl/window_drawer.h"
#include "engine/render/software_renderer.h"

namespace engine {

class SurfaceDrawer final : public WindowDrawer {
 public:
  SurfaceDrawer(SDL_Window* window, TextureSource& textures);
  ~SurfaceDrawer() override;
  SurfaceDrawer(const SurfaceDrawer&) = delete;
  SurfaceDrawer& operator=(const SurfaceDrawer&) = delete;

  void draw(const DrawList& list) override;
  void drawBackground(const DrawList& list) override;

 private:
  void paint(const DrawList& list);
  SDL_Surface* frameOfSize(int w, int h);
  bool alreadyShows(const SDL_Surface* target, const DrawList& list) const;
  void remember(const SDL_Surface* target, const DrawList& list);

  SDL_Window* window_;
  TextureSource& source_;
  SoftwareRenderer renderer_;
  DrawList background_;
  SDL_Surface* frame_ = nullptr;  // XRGB8888, only when the window's pixels are in another format
  bool warned_ = false;
  // What the window's pixels show: the list last drawn into them, and those pixels.
  DrawList shown_;
  const SDL_Surface* shownOn_ = nullptr;
  const void* shownPixels_ = nullptr;
  int shownW_ = 0, shownH_ = 0;
};

}  // namespace engine
