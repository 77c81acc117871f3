#pragma once
// Screen pictures in the window: the current scene is drawn into the back buffer
// and read back at the window's full pixel size. The next frame draws over it,
// so nothing of this reaches the screen.
#include "engine/platform/screen_capture.h"
#include "engine/render/draw_list.h"

namespace engine {

class SdlRenderer;
class SdlWindow;

class SdlScreenCapture final : public ScreenCapture {
 public:
  SdlScreenCapture(SdlWindow& window, SdlRenderer& renderer) : window_(window), renderer_(renderer) {}
  bool captureRgb(Runtime& rt, Image& out) override;

 private:
  SdlWindow& window_;
  SdlRenderer& renderer_;
  DrawList list_;
};

}  // namespace engine
