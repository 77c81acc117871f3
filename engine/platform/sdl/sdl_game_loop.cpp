#include "engine/platform/sdl/sdl_game_loop.h"

#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <iostream>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/prefs/preference_store.h"
#include "engine/render/texel_size.h"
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

// A display frame begins parts of a scene change for this long; a part begun last
// may run a few milliseconds more, well inside the 16.7 ms of a frame.
constexpr auto kSceneChangePartsWithin = std::chrono::milliseconds(4);
// A held first picture's frames take over what the workers made for this long,
// as a background load's frames do.
constexpr auto kHeldPictureBudget = std::chrono::milliseconds(6);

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
  runtime_.setSceneChangesInParts(true);
  // The runtime's own saves (at scene changes, within a second of a change) go to
  // a writer thread: a synced write on a busy disk would hold up a frame.
  runtime_.prefs().setWritesInBackground(true);
  keepLargeBlocksMapped();
}

SdlGameLoop::~SdlGameLoop() {
  runtime_.setTexturePreparer(nullptr);
  runtime_.setSceneChangesInParts(false);
  runtime_.prefs().finishBackgroundWrite();
  runtime_.prefs().setWritesInBackground(false);
}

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
  // SDL mouse positions are whole numbers. Rounding takes 10.6 to 11, where a plain cast would
  // give 10.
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
  // Without this restart, one frame after a five second gap would put 0 fps in the title.
  if (fpsFrames_ == 1 && elapsed > 2000000) {  // first frame, or after a long stall: start counting afresh
    fpsSince_ = now;
    fpsFrames_ = 0;
    return;
  }
  if (elapsed < 1000000) return;
  // Divides by the time that really passed, not by a round second: 61 frames in 1016667
  // microseconds show as 60.
  const double fps = static_cast<double>(fpsFrames_) * 1e6 / static_cast<double>(elapsed);
  window_.setTitle(title_ + " - " + std::to_string(static_cast<int>(std::lround(fps))) + " fps");
  fpsFrames_ = 0;
  fpsSince_ = now;
}

// Neither events nor the script are read meanwhile: the game is between two of its
// frames. Nothing is drawn or presented, so the window keeps the last frame shown.
// The frame clock is ticked and its time dropped, so that the game's next frame
// moves on by one frame's time, not by the whole change's.
bool SdlGameLoop::continueSceneChange(FrameClock::TimePoint start, FrameTiming& timing) {
  clock_.tick(start);
  const std::int64_t cpuStart = frameLog_.on() ? FrameLog::threadCpuMicros() : 0;
  if (runtime_.continueSceneChange(start + kSceneChangePartsWithin)) {
    sceneChanged_ = true;
    if (afterFrame_) afterFrame_();  // the replayed frame is complete only now
  }
  finishHeldFrame(start, cpuStart, timing);
  return !quit_;
}

// The textures `list` draws that the drawer does not hold, or holds coarser than
// the list draws them (those found undecodable are drawn as nothing: left out).
void SdlGameLoop::findMissingTextures(const DrawList& list) {
  missing_.clear();
  missingAt_.clear();
  for (const DrawCmd cmd : list.commands()) {
    if (cmd.kind != DrawKind::Sprite) continue;
    const SpriteCmd& s = list.sprite(cmd);
    if (!s.texture) continue;
    const auto* sprite = static_cast<const Sprite*>(s.texture);
    const float texel = drawnTexelSize(s.transform, s.width, s.height, sprite->width(), sprite->height());
    if (drawer_->holds(sprite, texel) || sprite->undecodable() || notPreparable_.count(sprite) != 0) continue;
    if (const auto [it, added] = missingAt_.emplace(sprite, missing_.size()); added) missing_.push_back({sprite, texel});
    else missing_[it->second].texelSize = std::max(missing_[it->second].texelSize, texel);
  }
}

bool SdlGameLoop::continueHeldPicture(FrameClock::TimePoint start, FrameTiming& timing) {
  clock_.tick(start);
  const std::int64_t cpuStart = frameLog_.on() ? FrameLog::threadCpuMicros() : 0;
  if (!preparer_->collect(start + kHeldPictureBudget)) {
    finishHeldFrame(start, cpuStart, timing);
    return !quit_;
  }
  return drawAndPresent(std::exchange(heldList_, nullptr), start, start, cpuStart, timing);
}

void SdlGameLoop::finishHeldFrame(FrameClock::TimePoint start, std::int64_t cpuStart, FrameTiming& timing) {
  const auto end = std::chrono::steady_clock::now();
  timing.updateMicros = timing.totalMicros = microsBetween(start, end);
  if (frameLog_.on())
    frameLog_.record({microsBetween(FrameClock::TimePoint{}, start), timing.totalMicros, timing.updateMicros, 0, 0,
                      FrameLog::threadCpuMicros() - cpuStart, true},
                     runtime_.activeSceneName());
  FramePacer::waitAfter(start);
}

bool SdlGameLoop::runFrame(FrameTiming& timing) {
  const auto start = std::chrono::steady_clock::now();
  if (runtime_.sceneChangePending()) return continueSceneChange(start, timing);
  if (heldList_) return continueHeldPicture(start, timing);
  const std::int64_t realMicros = clock_.tick(start);
  const std::int64_t cpuStart = frameLog_.on() ? FrameLog::threadCpuMicros() : 0;
  readEvents();
  if (beforeAdvance_) beforeAdvance_();
  const auto beforeUpdate = std::chrono::steady_clock::now();
  if (nextFrame_) {
    const std::optional<std::int64_t> replayed = nextFrame_();
    if (!replayed) return false;
    runtime_.advance(*replayed);
    if (afterFrame_ && !runtime_.sceneChangePending()) afterFrame_();
  } else {
    runtime_.advance(realMicros);
  }
  timing.updateMicros = microsBetween(beforeUpdate, std::chrono::steady_clock::now());
  if (drawMode_ == DrawMode::None) return drawAndPresent(nullptr, start, start, cpuStart, timing);
  const auto beforeDraw = std::chrono::steady_clock::now();
  DrawList& list = collector_.collect(runtime_);
  if (overlay_) overlay_(list);
  const bool firstOfScene = std::exchange(sceneChanged_, false);
  if (drawMode_ == DrawMode::All) {
    findMissingTextures(list);
    // A scene's first picture waits for the images it draws that were not got ready
    // with it (those its behaviours chose as it started, such as a background picked
    // at random): the workers make them while the window keeps the last picture.
    if (firstOfScene && !missing_.empty()) {
      preparer_->request(missing_);
      heldList_ = &list;
      finishHeldFrame(start, cpuStart, timing);
      return !quit_;
    }
    // Images shown in the scene for the first time (a wardrobe tab, the rival's
    // outfit) are made by the workers and this thread together, not one by one here.
    preparer_->prepareNow(missing_);
    // One the drawer would not keep is left to the draw from now on, not made again every frame.
    for (const SpriteUse& use : missing_)
      if (!drawer_->holds(use.sprite, use.texelSize)) notPreparable_.insert(use.sprite);
  }
  return drawAndPresent(&list, start, beforeDraw, cpuStart, timing);
}

// Draws `list` (nothing when null), runs the window script, presents, and ends the frame.
bool SdlGameLoop::drawAndPresent(const DrawList* list, FrameClock::TimePoint start, FrameClock::TimePoint beforeDraw,
                                 std::int64_t cpuStart, FrameTiming& timing) {
  if (list) {
    if (drawMode_ == DrawMode::All) drawer_->draw(*list);
    else drawer_->drawBackground(*list);
  }
  if (script_) runScript();
  const auto beforePresent = std::chrono::steady_clock::now();
  if (list) window_.present();
  const auto end = std::chrono::steady_clock::now();
  timing.totalMicros = microsBetween(start, end);
  if (frameLog_.on()) {
    frameLog_.record({microsBetween(FrameClock::TimePoint{}, start), timing.totalMicros, timing.updateMicros,
                      microsBetween(beforeDraw, beforePresent), microsBetween(beforePresent, end),
                      FrameLog::threadCpuMicros() - cpuStart, !runtime_.scenes().asyncLoads().empty()},
                     runtime_.activeSceneName());
  }
  updateFps(end);
  FramePacer::waitAfter(start);
  return !quit_ && !(script_ && script_->finished());
}

}  // namespace engine
