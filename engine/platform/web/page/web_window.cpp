#include "engine/platform/web/page/web_window.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <optional>

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/platform/screen_capture.h"
#include "engine/platform/web/page/web_gl_drawer.h"
#include "engine/platform/web/page/web_input.h"
#include "engine/resources/resources.h"
#include "engine/ui/draw_list_collector.h"
#include "engine/ui/sprite_texture_source.h"

namespace engine {
namespace {

constexpr const char* kCanvas = "#canvas";

// Writes the page's saved data (the IndexedDB copy of the data folder) when it changed.
void syncData() {
  EM_ASM({ if (Module.syncData) Module.syncData(); });
}

// The page is told of the first frame drawn (the load time's end), counts the
// frames that reached the canvas (the tests read it) and, when it asks for them,
// keeps each frame's time (the benchmarks read them).
EM_JS(void, tellPageFrameDone, (double totalMs, double updateMs, int first, int drawn), {
  if (first && Module.onFirstFrame) Module.onFirstFrame();
  if (drawn) Module.drawnFrames = (Module.drawnFrames || 0) + 1;
  if (Module.frameTimes) Module.frameTimes.push([totalMs, updateMs]);
});

class WebGameLoop final : public GameLoop {
 public:
  explicit WebGameLoop(Runtime& runtime)
      : runtime_(runtime),
        drawer_(textures_, [](const void* sprite) { static_cast<const Sprite*>(sprite)->forgetPixels(); }),
        input_(runtime.input()) {
    // A lost context (the GPU reset, too many contexts, the tab in the background
    // on a phone) comes back only if the loss is claimed (preventDefault).
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_TRUE, onContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_TRUE, onContextRestored);
  }

  void setDrawMode(DrawMode mode) override { drawMode_ = mode; }
  void setShowFps(bool) override {}
  void setTitle(std::string title) override { emscripten_set_window_title(title.c_str()); }
  void setScript(WindowScript*) override {}  // the page's tests drive it with real input events
  void setBeforeAdvance(std::function<void()> f) override { beforeAdvance_ = std::move(f); }
  void setOverlay(std::function<void(DrawList&)> f) override { overlay_ = std::move(f); }
  void setFrameSource(std::function<std::optional<std::int64_t>()> next, std::function<void()> after) override {
    nextFrame_ = std::move(next);
    afterFrame_ = std::move(after);
    input_.setIgnored(static_cast<bool>(nextFrame_));  // a replay's frames bring their own input
  }
  bool scriptOk() const override { return true; }
  // Pictures are drawn by the CPU rasteriser at the device's screen size (the
  // WebGL buffer is not kept after it is shown).
  ScreenCapture& screenCapture() override { return capture_; }

  bool runFrame(FrameTiming& timing) override {
    const double start = emscripten_get_now();
    const double previous = lastFrame_ > 0 ? lastFrame_ : start - 1000.0 / 60;
    lastFrame_ = start;
    int w = 0, h = 0;
    pageDrawableSize(w, h);
    input_.setViewport(w, h, emscripten_get_device_pixel_ratio());
    if (bool hidden = false; input_.visibilityChanged(hidden)) {
      runtime_.setPaused(hidden);  // pausing saves the game's data
      if (hidden) syncData();
    }
    if (beforeAdvance_) beforeAdvance_();
    // A long gap (a hidden tab, a debugger) is not played as game time at once.
    std::int64_t realMicros = static_cast<std::int64_t>(std::min(start - previous, 250.0) * 1000);
    if (nextFrame_) {
      const std::optional<std::int64_t> replayed = nextFrame_();
      if (!replayed) return false;
      realMicros = *replayed;
    }
    const double beforeUpdate = emscripten_get_now();
    runtime_.advance(realMicros);
    timing.updateMicros = static_cast<std::int64_t>((emscripten_get_now() - beforeUpdate) * 1000);
    bool drawn = false;
    if (drawMode_ != DrawMode::None) {
      DrawList& list = collector_.collect(runtime_);
      if (overlay_) overlay_(list);
      if (drawMode_ == DrawMode::All) drawn = drawer_.draw(list, w, h);
      else drawer_.drawBackground(list, w, h);
    }
    // The saved data goes to IndexedDB at most once a second (the game writes at most that often).
    if (start - lastSync_ > 1000) {
      syncData();
      lastSync_ = start;
    }
    timing.totalMicros = static_cast<std::int64_t>((emscripten_get_now() - start) * 1000);
    if (nextFrame_ && afterFrame_) afterFrame_();
    tellPageFrameDone(static_cast<double>(timing.totalMicros) / 1000, static_cast<double>(timing.updateMicros) / 1000,
                      firstFrame_ ? 1 : 0, drawn ? 1 : 0);
    firstFrame_ = false;
    return true;
  }

 private:
  // The game goes on while the context is lost; only the drawing waits.
  static EM_BOOL onContextLost(int, const void*, void* self) {
    log().warning("WebGL context lost: drawing stops until the browser gives it back");
    static_cast<WebGameLoop*>(self)->drawer_.contextLost();
    return EM_TRUE;
  }
  static EM_BOOL onContextRestored(int, const void*, void* self) {
    log().info("WebGL context restored: pictures uploaded again");
    static_cast<WebGameLoop*>(self)->drawer_.contextRestored();
    return EM_TRUE;
  }

  Runtime& runtime_;
  SpriteTextureSource textures_;
  WebGlDrawer drawer_;
  WebInput input_;
  HeadlessScreenCapture capture_;
  DrawListCollector collector_;
  DrawMode drawMode_ = DrawMode::All;
  std::function<void()> beforeAdvance_;
  std::function<void(DrawList&)> overlay_;
  std::function<std::optional<std::int64_t>()> nextFrame_;
  std::function<void()> afterFrame_;
  double lastFrame_ = 0, lastSync_ = 0;
  bool firstFrame_ = true;
};

class WebGameWindow final : public GameWindow {
 public:
  explicit WebGameWindow(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context) : context_(context) {}
  ~WebGameWindow() override { emscripten_webgl_destroy_context(context_); }
  const std::string& rendererName() const override { return name_; }
  bool vsync() const override { return true; }
  void drawableSize(int& w, int& h) const override { pageDrawableSize(w, h); }
  void present() override {}  // the browser shows the frame when the callback returns
  bool readFramePixels(Image&) const override { return false; }
  void resize(int, int) override {}  // the page decides the canvas size
  bool closeRequested() override { return false; }
  std::unique_ptr<WindowDrawer> makeDrawer(TextureSource&) override { return nullptr; }
  std::unique_ptr<GameLoop> makeGameLoop(Runtime& runtime) override { return std::make_unique<WebGameLoop>(runtime); }

 private:
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
  std::string name_ = "WebGL2";
};

class WebWindowModule final : public WindowModule {
 public:
  std::unique_ptr<GameWindow> openWindow(const WindowOptions&, std::string& error) override {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
      error = "this browser offers no WebGL2";
      return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    return std::make_unique<WebGameWindow>(context);
  }
};

WebWindowModule theModule;
const bool provided = (provideWindowModule(theModule), true);

}  // namespace

void pageDrawableSize(int& width, int& height) {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  const double ratio = emscripten_get_device_pixel_ratio();
  width = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
  height = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
  int currentW = 0, currentH = 0;
  emscripten_get_canvas_element_size(kCanvas, &currentW, &currentH);
  if (currentW != width || currentH != height) emscripten_set_canvas_element_size(kCanvas, width, height);
}

}  // namespace engine
