#include "engine/platform/sdl/sdl_surface_drawer.h"

#include "engine/log/log.h"

namespace engine {

SurfaceDrawer::SurfaceDrawer(SDL_Window* window, TextureSource& textures) : window_(window), source_(textures) {}

SurfaceDrawer::~SurfaceDrawer() {
  if (frame_) SDL_FreeSurface(frame_);
}

void SurfaceDrawer::draw(const DrawList& list) { paint(list); }

void SurfaceDrawer::drawBackground(const DrawList& list) {
  background_.clear = list.clear;
  paint(background_);
}

SDL_Surface* SurfaceDrawer::frameOfSize(int w, int h) {
  if (frame_ && (frame_->w != w || frame_->h != h)) {
    SDL_FreeSurface(frame_);
    frame_ = nullptr;
  }
  if (!frame_) frame_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  return frame_;
}

bool SurfaceDrawer::alreadyShows(const SDL_Surface* target, const DrawList& list) const {
  return shownOn_ == target && shownPixels_ == target->pixels && shownW_ == target->w && shownH_ == target->h &&
         shown_ == list;
}

void SurfaceDrawer::remember(const SDL_Surface* target, const DrawList& list) {
  shown_ = list;  // copy-assigning reuses the buffers of the last frame
  shownOn_ = target;
  shownPixels_ = target ? target->pixels : nullptr;
  shownW_ = target ? target->w : 0;
  shownH_ = target ? target->h : 0;
}

void SurfaceDrawer::paint(const DrawList& list) {
  // Asked for every frame: the surface is replaced when the window is resized.
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) {
    if (!warned_) log().error(std::string("window: no pixels to draw into: ") + SDL_GetError());
    warned_ = true;
    return;
  }
  // Comparing the lists costs microseconds; drawing them, milliseconds.
  if (alreadyShows(target, list)) return;
  remember(nullptr, list);  // until drawn, the pixels show nothing known
  if (target->format->format == SDL_PIXELFORMAT_RGB888) {
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    const bool drawn = renderer_.renderIntoXrgb(list, source_, target->w, target->h, target->pixels, target->pitch);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (drawn) remember(target, list);
    return;
  }
  SDL_Surface* frame = frameOfSize(target->w, target->h);
  if (!frame || !renderer_.renderIntoXrgb(list, source_, frame->w, frame->h, frame->pixels, frame->pitch)) return;
  if (SDL_BlitSurface(frame, nullptr, target, nullptr) == 0) remember(target, list);
}

}  // namespace engine
