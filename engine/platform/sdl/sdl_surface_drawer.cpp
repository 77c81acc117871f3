#include "engine/platform/sdl/sdl_surface_drawer.h"

#include "engine/log/log.h"

namespace engine {

// The window's frames follow one another, so a figure that sways is drawn from one
// picture of its layers.
SurfaceDrawer::SurfaceDrawer(SDL_Window* window, TextureSource& textures, ChangedPixels* changed)
    : window_(window), source_(textures), changed_(changed) {
  renderer_.cacheMovingGroups(true);
}

SurfaceDrawer::~SurfaceDrawer() {
  if (frame_) SDL_FreeSurface(frame_);
}

void SurfaceDrawer::draw(const DrawList& list) { paint(list); }

void SurfaceDrawer::drawBackground(const DrawList& list) {
  background_.clear = list.clear;
  paint(background_);
}

// Made at the size the canvas is drawn in the window now; a sprite drawn larger
// than asked for later gets a finer copy on that draw.
TexturePreparation SurfaceDrawer::texturePreparation() const {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  return SoftwareRenderer::preparationFor(w, h);
}

bool SurfaceDrawer::holds(const void* texture, float texelSize) const {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  return renderer_.holds(texture, SoftwareRenderer::copyShrinkAt(w, h, texelSize));
}

void SurfaceDrawer::adopt(const void* texture, PreparedTexture&& prepared) { renderer_.adopt(texture, std::move(prepared.copy)); }

SDL_Surface* SurfaceDrawer::frameOfSize(int w, int h) {
  if (frame_ && (frame_->w != w || frame_->h != h)) {
    SDL_FreeSurface(frame_);
    frame_ = nullptr;
  }
  if (!frame_) frame_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  return frame_;
}

bool SurfaceDrawer::shows(const SDL_Surface* target) const {
  return shownOn_ == target && shownPixels_ == target->pixels && shownW_ == target->w && shownH_ == target->h;
}

void SurfaceDrawer::remember(const SDL_Surface* target, const DrawList& list) {
  shown_ = list;  // copy-assigning reuses the buffers of the last frame
  shownBounds_.swap(bounds_);
  shownOn_ = target;
  shownPixels_ = target ? target->pixels : nullptr;
  shownW_ = target ? target->w : 0;
  shownH_ = target ? target->h : 0;
}

// Repaints what changed since shown_ (all of it when `whole`) into pixels that
// hold shown_'s picture.
bool SurfaceDrawer::drawInto(void* pixels, int w, int h, int pitch, const DrawList& list, bool whole) {
  if (!whole && damage_.compare(shown_, shownBounds_, list, bounds_, w, h)) {
    if (changed_) changed_->add(damage_.rects());
    return renderer_.redrawIntoXrgb(list, source_, w, h, pixels, pitch, damage_.rects());
  }
  if (changed_) changed_->everything();
  return renderer_.renderIntoXrgb(list, source_, w, h, pixels, pitch);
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
  const bool known = shows(target);
  if (known && shown_ == list) {
    if (changed_) changed_->nothing();
    return;
  }
  renderer_.commandBounds(list, target->w, target->h, bounds_, &source_);
  if (target->format->format == SDL_PIXELFORMAT_RGB888) {
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    const bool drawn = drawInto(target->pixels, target->w, target->h, target->pitch, list, !known);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (drawn) remember(target, list);
    else forgetShown();
    return;
  }
  // The frame copy holds shown_'s picture too whenever the window's pixels do.
  SDL_Surface* frame = frameOfSize(target->w, target->h);
  const bool drawn = frame && drawInto(frame->pixels, frame->w, frame->h, frame->pitch, list, !known) &&
                     SDL_BlitSurface(frame, nullptr, target, nullptr) == 0;
  if (drawn) remember(target, list);
  else forgetShown();
}

// The pixels show nothing known: drawn whole next time, and sent whole.
void SurfaceDrawer::forgetShown() {
  remember(nullptr, DrawList{});
  if (changed_) changed_->everything();
}

}  // namespace engine
