/*
 * Redraws the frame in software and converts it to RGB, so a capture needs no window.
 */
#include "engine/platform/screen_capture.h"

#include "engine/core/runtime.h"
#include "engine/script/frame_picture.h"

namespace engine {

bool HeadlessScreenCapture::captureRgb(Runtime& rt, Image& out) {
  // Each side falls back alone: 0 by 600 takes the device's width and keeps 600.
  const int w = width_ > 0 ? width_ : rt.device().screenWidth();
  const int h = height_ > 0 ? height_ : rt.device().screenHeight();
  if (w <= 0 || h <= 0) return false;
  const Image rgba = renderFrame(rt, w, h, FrameContent::AppOnly);
  if (rgba.pixels.empty()) return false;
  out = toRgb(rgba);
  return true;
}

}  // namespace engine
