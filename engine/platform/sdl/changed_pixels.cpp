/*
 * Gathers a frame's repainted boxes as SDL rectangles until sent() clears them; a whole repaint
 * outranks boxes.
 */
#include "engine/platform/sdl/changed_pixels.h"

namespace engine {

void ChangedPixels::nothing() {
  // Only an unreported frame becomes an empty list; Whole and boxes already added stand.
  if (state_ == State::Unreported) state_ = State::Rects;
}

void ChangedPixels::add(std::span<const PixelRect> rects) {
  if (state_ == State::Whole) return;
  state_ = State::Rects;
  for (const PixelRect& r : rects) {
    if (!r.empty()) rects_.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
  }
}

void ChangedPixels::everything() {
  state_ = State::Whole;
  rects_.clear();
}

void ChangedPixels::sent() {
  state_ = State::Unreported;
  rects_.clear();
}

}  // namespace engine
