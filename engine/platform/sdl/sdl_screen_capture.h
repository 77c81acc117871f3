#pragma once
// Screen pictures in the window: the current scene is drawn into the back buffer
// and read back at the window's full pixel size. The next frame draws over it,
// so nothing of this reaches the screen.
#include "engine/platform/screen_capture.h"
#include "engine/render/draw_list.h"

namespace engine {

class WindowDrawer;
class SdlWindow;

class SdlScreenCapture final : public ScreenCapture {
 public:
  SdlScreenCapture(SdlWindow& window, WindowDrawer& drawer) : window_(window), drawer_(drawer) {}
  bool captureRgb(Runtime& rt, Image& out) override;

 private:
  SdlWindow& window_;
  WindowDrawer& drawer_;
  DrawList list_;
};

}  // namespace engine
