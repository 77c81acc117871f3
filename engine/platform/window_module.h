#pragma once
// The seam to the window module (libdressup_window.so: the SDL window, its frame
// loop, drawing and input). The program links none of SDL's or the display's
// libraries: a windowed run loads the module (and the raster module under it)
// when it opens its window; a headless run never does. Sound is a module of its
// own (sound_module.h).
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/render/prepared_texture.h"

namespace engine {

class Runtime;
class ScreenCapture;
class WindowScript;

enum class WindowRenderer {
  Auto,      // Software when the display has no GPU for GL (gpuLikelyAccelerated), Gpu otherwise
  Gpu,       // SDL's renderer
  Software,  // the window's own pixels
};

// "auto", "gpu" or "software"; anything else gives Auto.
WindowRenderer windowRendererNamed(std::string_view name);

struct WindowOptions {
  std::string title = "Dress Up";
  int width = 540, height = 960;  // points; on a smaller screen the largest size of this shape that fits
  WindowRenderer renderer = WindowRenderer::Auto;
  bool vsync = true;  // off: frames are presented as soon as they are drawn (benchmarks)
};

enum class DrawMode { All, BackgroundOnly, None };

struct FrameTiming {
  std::int64_t updateMicros = 0;  // runtime.advance
  std::int64_t totalMicros = 0;   // the whole frame except the wait for the next one
};

// What the window draws a frame with (see engine/platform/sdl/window_drawer.h).
class WindowDrawer : public PreparedTextureSink {
 public:
  ~WindowDrawer() override = default;
  // Bars, clear colour and every command, into the frame being built.
  virtual void draw(const DrawList& list) = 0;
  // Bars and the clear colour only.
  virtual void drawBackground(const DrawList& list) = 0;
  // And as a PreparedTextureSink: textures made ready ahead of their first draw.
};

// The window's frame loop (engine/platform/sdl/sdl_game_loop.h).
class GameLoop {
 public:
  virtual ~GameLoop() = default;
  virtual void setDrawMode(DrawMode mode) = 0;
  virtual void setShowFps(bool show) = 0;
  virtual void setTitle(std::string title) = 0;
  virtual void setScript(WindowScript* script) = 0;
  // Runs just before the runtime advances (the desktop device sets its clock there).
  virtual void setBeforeAdvance(std::function<void()> f) = 0;
  // Adds to each frame's draw list after the scene (the desktop device's toasts).
  virtual void setOverlay(std::function<void(DrawList&)> f) = 0;
  // Frames from elsewhere (a replay): `next` readies a frame's input and returns its
  // real time, or nullopt when there are no more; `after` runs once it has run. The
  // player's own input is then ignored (closing the window still ends the loop).
  virtual void setFrameSource(std::function<std::optional<std::int64_t>()> next, std::function<void()> after) = 0;
  // One frame; false once the window was closed or the script has ended.
  virtual bool runFrame(FrameTiming& timing) = 0;
  // False when a script command failed (a picture could not be saved).
  virtual bool scriptOk() const = 0;
  virtual ScreenCapture& screenCapture() = 0;
};

// An open window (engine/platform/sdl/sdl_window.h).
class GameWindow {
 public:
  virtual ~GameWindow() = default;
  virtual const std::string& rendererName() const = 0;
  virtual bool vsync() const = 0;
  virtual void drawableSize(int& w, int& h) const = 0;
  virtual void present() = 0;
  // The frame drawn so far (call before present), as RGB at the drawable size.
  virtual bool readFramePixels(Image& rgb) const = 0;
  // Exactly this size in points, even on a screen it does not fit.
  virtual void resize(int width, int height) = 0;
  // Reads the waiting events for a loop of the caller's own; true once the window was closed.
  virtual bool closeRequested() = 0;
  virtual std::unique_ptr<WindowDrawer> makeDrawer(TextureSource& textures) = 0;
  // The game's frame loop in this window; the window outlives it.
  virtual std::unique_ptr<GameLoop> makeGameLoop(Runtime& runtime) = 0;
};

class WindowModule {
 public:
  virtual ~WindowModule() = default;
  // nullptr with the reason when there is no display (or no renderer at all).
  virtual std::unique_ptr<GameWindow> openWindow(const WindowOptions& options, std::string& error) = 0;
};

// The module, loaded on first use; nullptr with the reason when it cannot be loaded.
WindowModule* windowModule(std::string& error);

// Called by the module's code when it is loaded or linked in.
void provideWindowModule(WindowModule& module);

}  // namespace engine
