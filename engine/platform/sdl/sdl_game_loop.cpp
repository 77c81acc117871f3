#include "engine/platform/sdl/sdl_game_loop.h"

#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <iostream>
#include <thread>

#include "engine/resources/resources.h"
#include "engine/ui/draw_list_collector.h"

namespace engine {
namespace {

std::int64_t microsBetween(FrameClock::TimePoint a, FrameClock::TimePoint b) {
  return std::chrono::duration_cast<std::chrono::microseconds>(b - a).count();
}

// Decoded images and texture copies are large blocks that come and go with the
// scenes. glibc serves blocks past a threshold from their own mappings, given
// back when freed, but raises that threshold to the size of each one freed: the
// blocks would then come from the heap, whose freed space is seldom returned.
// A fixed threshold keeps a finished scene's images from staying resident.
void keepLargeBlocksMapped() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

// Decoding for a loading scene leaves a core to the frames that show its progress;
// two workers finish a level's images well within the loading screen's seconds,
// and each more would hold one more decoded image at a time.
unsigned preparerThreads() { return std::thread::hardware_concurrency() <= 2 ? 1 : 2; }

}  // namespace

SdlGameLoop::SdlGameLoop(SdlWindow& window, Runtime& runtime)
    : window_(window),
      runtime_(runtime),
      // Collected lists name sprites; once on the GPU their decoded copy is not
      // needed (it is decoded again if anything else asks for the pixels).
      drawer_(makeWindowDrawer(window, textures_,
                               [](const void* sprite) { static_cast<const Sprite*>(sprite)->forgetPixels(); })),
      preparer_(std::make_unique<WorkerTexturePreparer>(*drawer_, preparerThreads())),
      capture_(window, *drawer_) {
  runtime_.setTexturePreparer(preparer_.get());
  keepLargeBlocksMapped();
}

SdlGameLoop::~SdlGameLoop() { runtime_.setTexturePreparer(nullptr); }

void SdlGameLoop::readEvents() {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  window_.windowSize(ww, wh);
  window_.drawableSize(dw, dh);
  input_.setViewport(ww, wh, dw, dh);
  const bool multiTouch = runtime_.device().underlying().multiTouchEnabled();  // the front-end asks the device itself, unrecorded
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (nextFrame_) {  // a replay brings its own input and pauses
      Input ignored;
      if (input_.handle(e, ignored, multiTouch)) quit_ = true;
      continue;
    }
    if (input_.handle(e, runtime_.input(), multiTouch)) quit_ = true;
    if (const std::optional<bool> background = SdlInput::backgroundChange(e)) runtime_.setPaused(*background);
  }
}

void SdlGameLoop::pushPointer(Vec2 canvas, bool down) {
  const Vec2 at = input_.canvasToWindow(canvas);
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.timestamp = SDL_GetTicks();
  e.button.windowID = SDL_GetWindowID(window_.window());
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<Sint32>(std::lround(at.x));
  e.button.y = static_cast<Sint32>(std::lround(at.y));
  SDL_PushEvent(&e);
}

void SdlGameLoop::pushKey(const std::string& name) {
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.timestamp = SDL_GetTicks();
    e.key.windowID = SDL_GetWindowID(window_.window());
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SdlInput::keyCode(name);
    e.key.keysym.mod = SdlInput::keyMod(name);
    SDL_PushEvent(&e);
  }
}

// Script input goes through SDL's own event queue, so it takes the same path
// (window coordinates, canvas fit) as a real mouse.
void SdlGameLoop::runScript() {
  actions_.clear();
  script_->step(static_cast<double>(runtime_.clock().deviceMicros()) * 1e-6, actions_);
  for (const WindowScriptAction& a : actions_) {
    switch (a.kind) {
      case WindowScriptAction::Kind::PointerDown:
      case WindowScriptAction::Kind::PointerUp: {
        Vec2 at = a.at;
        if (!a.text.empty()) {
          const SceneObject* o = runtime_.find(a.text);
          if (!o) {
            std::cerr << "dressup: window script: no object '" << a.text << "' to tap\n";
            scriptOk_ = false;
            break;
          }
          at = {o->position().x, o->position().y};
        }
        pushPointer(at, a.kind == WindowScriptAction::Kind::PointerDown);
        break;
      }
      case WindowScriptAction::Kind::Key:
        pushKey(a.text);
        break;
      case WindowScriptAction::Kind::Shot: {
        Image rgb;
        std::string error;
        if (!window_.readFramePixels(rgb)) error = SDL_GetError();
        else if (savePngRgb(a.text, rgb, &error)) {
          std::cout << "picture saved: " << a.text << "\n";
          break;
        }
        std::cerr << "dressup: cannot save the picture " << a.text << ": " << error << "\n";
        scriptOk_ = false;
        break;
      }
    }
  }
}

void SdlGameLoop::updateFps(FrameClock::TimePoint now) {
  if (!showFps_) return;
  ++fpsFrames_;
  const std::int64_t elapsed = microsBetween(fpsSince_, now);
  if (fpsFrames_ == 1 && elapsed > 2000000) {  // first frame, or after a long stall: start counting afresh
    fpsSince_ = now;
    fpsFrames_ = 0;
    return;
  }
  if (elapsed < 1000000) return;
  const double fps = static_cast<double>(fpsFrames_) * 1e6 / static_cast<double>(elapsed);
  window_.setTitle(title_ + " - " + std::to_string(static_cast<int>(std::lround(fps))) + " fps");
  fpsFrames_ = 0;
  fpsSince_ = now;
}

bool SdlGameLoop::runFrame(FrameTiming& timing) {
  const auto start = std::chrono::steady_clock::now();
  const std::int64_t realMicros = clock_.tick(start);
  readEvents();
  if (beforeAdvance_) beforeAdvance_();
  const auto beforeUpdate = std::chrono::steady_clock::now();
  if (nextFrame_) {
    const std::optional<std::int64_t> replayed = nextFrame_();
    if (!replayed) return false;
    runtime_.advance(*replayed);
    if (afterFrame_) afterFrame_();
  } else {
    runtime_.advance(realMicros);
  }
  timing.updateMicros = microsBetween(beforeUpdate, std::chrono::steady_clock::now());

  if (drawMode_ != DrawMode::None) {
    DrawList& list = collector_.collect(runtime_);
    if (overlay_) overlay_(list);
    if (drawMode_ == DrawMode::All) drawer_->draw(list);
    else drawer_->drawBackground(list);
  }
  if (script_) runScript();
  if (drawMode_ != DrawMode::None) window_.present();
  const auto end = std::chrono::steady_clock::now();
  timing.totalMicros = microsBetween(start, end);
  updateFps(end);
  FramePacer::waitAfter(start);
  return !quit_ && !(script_ && script_->finished());
}

}  // namespace engine
