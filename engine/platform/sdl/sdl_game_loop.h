#pragma once
// The window's frame loop. One frame: read window events into the runtime's
// input (a minimised or unfocused window pauses the app, flushing stored data;
// coming back resumes it), advance the runtime by the measured wall time, draw the scene, run the
// window script (if any), present, then wait for the next 1/60 s. A scene change is
// made in parts over display frames of its own (Runtime::setSceneChangesInParts),
// which show the last picture, so that no frame of the window goes missing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/sdl/frame_clock.h"
#include "engine/platform/sdl/frame_log.h"
#include "engine/platform/sdl/sdl_input.h"
#include "engine/platform/sdl/window_drawer.h"
#include "engine/platform/sdl/sdl_screen_capture.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/platform/window_script.h"
#include "engine/render/worker_texture_preparer.h"
#include "engine/ui/draw_list_collector.h"
#include "engine/ui/sprite_texture_source.h"

namespace engine {

class SdlGameLoop final : public GameLoop {
 public:
  SdlGameLoop(SdlWindow& window, Runtime& runtime);
  ~SdlGameLoop() override;

  void setDrawMode(DrawMode mode) override { drawMode_ = mode; }
  void setShowFps(bool show) override { showFps_ = show; }
  void setTitle(std::string title) override { title_ = std::move(title); }
  void setScript(WindowScript* script) override { script_ = script; }
  void setBeforeAdvance(std::function<void()> f) override { beforeAdvance_ = std::move(f); }
  void setOverlay(std::function<void(DrawList&)> f) override { overlay_ = std::move(f); }
  void setFrameSource(std::function<std::optional<std::int64_t>()> next, std::function<void()> after) override {
    nextFrame_ = std::move(next);
    afterFrame_ = std::move(after);
  }

  bool runFrame(FrameTiming& timing) override;
  bool scriptOk() const override { return scriptOk_; }

  ScreenCapture& screenCapture() override { return capture_; }

 private:
  void readEvents();
  void runScript();
  void pushPointer(Vec2 canvas, bool down);
  void pushKey(const std::string& name);
  void updateFps(FrameClock::TimePoint now);
  // A display frame spent on the runtime's scene change instead of a game frame.
  bool continueSceneChange(FrameClock::TimePoint start, FrameTiming& timing);
  // The images a draw list shows that the drawer lacks (a scene's first picture is held for them).
  void findMissingTextures(const DrawList& list);
  bool continueHeldPicture(FrameClock::TimePoint start, FrameTiming& timing);
  void finishHeldFrame(FrameClock::TimePoint start, std::int64_t cpuStart, FrameTiming& timing);
  bool drawAndPresent(const DrawList* list, FrameClock::TimePoint start, FrameClock::TimePoint beforeDraw,
                      std::int64_t cpuStart, FrameTiming& timing);

  SdlWindow& window_;
  Runtime& runtime_;
  SpriteTextureSource textures_{/*dropCopied=*/true};
  std::unique_ptr<WindowDrawer> drawer_;
  std::unique_ptr<WorkerTexturePreparer> preparer_;  // the runtime's while this loop draws
  SdlScreenCapture capture_;
  SdlInput input_;
  FrameClock clock_;
  FrameLog frameLog_ = FrameLog::fromEnvironment();
  DrawListCollector collector_;  // keeps the frame's draw list, redoing what changed
  DrawMode drawMode_ = DrawMode::All;
  WindowScript* script_ = nullptr;
  std::vector<WindowScriptAction> actions_;
  std::function<void()> beforeAdvance_;
  std::function<void(DrawList&)> overlay_;
  std::function<std::optional<std::int64_t>()> nextFrame_;
  std::function<void()> afterFrame_;
  bool quit_ = false;
  bool sceneChanged_ = false;            // the next frame is a new scene's first
  const DrawList* heldList_ = nullptr;   // the collector's list, drawn once its images are ready
  std::vector<SpriteUse> missing_;       // findMissingTextures'
  std::unordered_map<const void*, std::size_t> missingAt_;
  std::unordered_set<const void*> notPreparable_;  // got ready once, yet not kept by the drawer
  bool scriptOk_ = true;
  bool showFps_ = false;
  std::string title_ = "Dress Up";
  int fpsFrames_ = 0;
  FrameClock::TimePoint fpsSince_{};
};

}  // namespace engine
