#pragma once
// The app's picture of its own screen, as opaque RGB (3 bytes per pixel, top row
// first): what the player sees of the app, without the platform's views over it
// (adverts, the consent dialog), at the full size of the screen. Features that save or share the screen ask through this interface, so
// they work the same in a window and headless.
#include "engine/render/image.h"

namespace engine {

class Runtime;

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // The current frame; false (out untouched) when no picture could be made.
  virtual bool captureRgb(Runtime& rt, Image& out) = 0;
};

// Draws the current frame with the software renderer. A size of 0 means the
// device's screen size, as a phone's capture would be.
class HeadlessScreenCapture final : public ScreenCapture {
 public:
  explicit HeadlessScreenCapture(int width = 0, int height = 0) : width_(width), height_(height) {}
  bool captureRgb(Runtime& rt, Image& out) override;

 private:
  int width_, height_;
};

}  // namespace engine
