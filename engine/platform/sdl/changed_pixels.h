#pragma once
// What of a window's own pixels changed since they were last sent to the screen,
// so the present sends just that: the software drawer reports what it repainted.
// Until a drawer reports in a frame everything counts as changed, so a drawer that
// never reports is shown whole every frame.
#include <SDL.h>

#include <span>
#include <vector>

#include "engine/render/frame_damage.h"

namespace engine {

class ChangedPixels {
 public:
  void nothing();                           // drawn with no pixel changed
  void add(std::span<const PixelRect> rects);  // these boxes repainted
  void everything();                        // all repainted, or shown afresh (an exposure)

  bool whole() const { return state_ != State::Rects; }
  std::span<const SDL_Rect> rects() const { return rects_; }
  void sent();  // the next frame starts unreported

 private:
  enum class State { Unreported, Whole, Rects };
  State state_ = State::Unreported;
  std::vector<SDL_Rect> rects_;
};

}  // namespace engine
