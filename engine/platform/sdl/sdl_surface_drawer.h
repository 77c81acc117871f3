#pragma once
// Draws frames with the Cairo software renderer straight into the window's own
// pixels (SDL's window surface, shared memory with the X server on Linux), for
// displays where GL would run on the CPU anyway: no GL driver is loaded, which
// saves its start-up time and memory. Pixels in another format than XRGB8888 go
// through one frame-sized copy. The pixels keep the last frame's picture, so a
// frame repaints only where its draw list differs from the one drawn last
// (FrameDamage): nothing when they are equal, everything when most changed.
#include <SDL.h>

#include <vector>

#include "engine/platform/sdl/changed_pixels.h"
#include "engine/platform/sdl/window_drawer.h"
#include "engine/render/software_renderer.h"

namespace engine {

class SurfaceDrawer final : public WindowDrawer {
 public:
  // `changed`, when given, hears what each draw repainted (the window's present sends that).
  SurfaceDrawer(SDL_Window* window, TextureSource& textures, ChangedPixels* changed = nullptr);
  ~SurfaceDrawer() override;
  SurfaceDrawer(const SurfaceDrawer&) = delete;
  SurfaceDrawer& operator=(const SurfaceDrawer&) = delete;

  void draw(const DrawList& list) override;
  void drawBackground(const DrawList& list) override;
  TexturePreparation texturePreparation() const override;
  void adopt(const void* texture, PreparedTexture&& prepared) override;
  bool holds(const void* texture, float texelSize) const override;
  void keepOnly(const std::function<bool(const void*)>& keep) override { renderer_.keepOnly(keep); }

 private:
  void paint(const DrawList& list);
  SDL_Surface* frameOfSize(int w, int h);
  bool shows(const SDL_Surface* target) const;
  bool drawInto(void* pixels, int w, int h, int pitch, const DrawList& list, bool whole);
  void remember(const SDL_Surface* target, const DrawList& list);
  void forgetShown();

  SDL_Window* window_;
  TextureSource& source_;
  ChangedPixels* changed_;
  SoftwareRenderer renderer_;
  DrawList background_;
  SDL_Surface* frame_ = nullptr;  // XRGB8888, only when the window's pixels are in another format
  bool warned_ = false;
  // What the window's pixels show: the list last drawn into them with its
  // commands' bounds, and those pixels.
  DrawList shown_;
  std::vector<PixelRect> shownBounds_;
  std::vector<PixelRect> bounds_;  // the frame being drawn
  FrameDamage damage_;
  const SDL_Surface* shownOn_ = nullptr;
  const void* shownPixels_ = nullptr;
  int shownW_ = 0, shownH_ = 0;
};

}  // namespace engine
