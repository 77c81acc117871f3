#pragma once
// The window's frame loop. One frame: read window events into the runtime's
// input (a minimised or unfocused window pauses the app, flushing stored data;
// coming back resumes it), advance the runtime by the measured wall time, draw the scene, run the
// window script (if any), present, then wait for the next 1/60 s.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/sdl/frame_clock.h"
#include "engine/platform/sdl/sdl_input.h"
#include "engine/platform/sdl/window_drawer.h"
#include "engine/platform/sdl/sdl_screen_capture.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/platform/sdl/window_script.h"
#include "engine/ui/draw_list_collector.h"
#include "engine/ui/sprite_texture_source.h"

namespace engine {

enum class DrawMode { All, BackgroundOnly, None };

struct FrameTiming {
  std::int64_t updateMicros = 0;  // runtime.advance
  std::int64_t totalMicros = 0;   // the whole frame except the wait for the next one
};

class SdlGameLoop {
 public:
  SdlGameLoop(SdlWindow& window, Runtime& runtime);

  void setDrawMode(DrawMode mode) { drawMode_ = mode; }
  void setShowFps(bool show) { showFps_ = show; }
  void setTitle(std::string title) { title_ = std::move(title); }
  void setScript(WindowScript* script) { script_ = script; }
  // Runs just before the runtime advances (the desktop device sets its clock there).
  void setBeforeAdvance(std::function<void()> f) { beforeAdvance_ = std::move(f); }
  // Adds to each frame's draw list after the scene (the desktop device's toasts).
  void setOverlay(std::function<void(DrawList&)> f) { overlay_ = std::move(f); }

  // One frame; false once the window was closed or the script has ended.
  bool runFrame(FrameTiming& timing);
  // False when a script command failed (a picture could not be saved).
  bool scriptOk() const { return scriptOk_; }

  ScreenCapture& screenCapture() { return capture_; }

 private:
  void readEvents();
  void runScript();
  void pushPointer(Vec2 canvas, bool down);
  void pushKey(const std::string& name);
  void updateFps(FrameClock::TimePoint now);

  SdlWindow& window_;
  Runtime& runtime_;
  SpriteTextureSource textures_;
  std::unique_ptr<WindowDrawer> drawer_;
  SdlScreenCapture capture_;
  SdlInput input_;
  FrameClock clock_;
  DrawListCollector collector_;  // keeps the frame's draw list, redoing what changed
  DrawMode drawMode_ = DrawMode::All;
  WindowScript* script_ = nullptr;
  std::vector<WindowScriptAction> actions_;
  std::function<void()> beforeAdvance_;
  std::function<void(DrawList&)> overlay_;
  bool quit_ = false;
  bool scriptOk_ = true;
  bool showFps_ = false;
  std::string title_ = "Dress Up";
  int fpsFrames_ = 0;
  FrameClock::TimePoint fpsSince_{};
};

}  // namespace engine
