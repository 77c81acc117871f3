// The desktop window: the game in an SDL window with sound, plus the benchmark
// and smoke-test options. The window and its drawing come from the window module
// (engine/platform/window_module.h), the sound from the sound module, loaded here
// and only here.
// Builds without SDL keep a stand-in that has no window. The page's build uses the
// page's window module (engine/platform/web/page/), driven by the browser's frames.
#include "app/game_setup.h"

#ifdef DRESSUP_HAVE_WINDOW

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>

#include "app/bench_harness.h"
#include "engine/audio/audio_system.h"
#include "engine/device/picture_services.h"
#include "engine/device/desktop_device.h"
#include "engine/log/log.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/sound_module.h"
#include "engine/platform/window_module.h"
#include "engine/platform/window_script.h"
#include "engine/ui/toast_overlay.h"
#include "game/flow/links.h"
#include "game/game_settings.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "engine/platform/web/page/web_pictures.h"
#endif

namespace dressup {
namespace {

void installMixer(engine::Runtime& rt) {
  auto* audio = rt.system<engine::AudioSystem>();
  if (!audio) return;
  std::string error;
  engine::SoundModule* sound = engine::soundModule(error);
  if (auto mixer = sound ? sound->openAudio(error) : nullptr) {
    mixer->setMasterVolume(audio->masterVolume());
    audio->setBackend(std::move(mixer));
  } else {
    engine::log().warning("no audio device (" + error + "): the game runs silent");
  }
}

engine::DrawMode drawModeOf(const std::string& name) {
  if (name == "clear") return engine::DrawMode::BackgroundOnly;
  if (name == "none") return engine::DrawMode::None;
  return engine::DrawMode::All;
}


// One windowed run: set up by start(), then one frame per frame() until it says
// stop, then finish(). The desktop loops on frame(); the page's browser calls it
// once per animation frame, so the session lives on the heap, not on a stack.
class WindowedSession {
 public:
  // nullptr with `exitCode` set when the game cannot start. A replay brings the
  // recorded session's device; otherwise the game runs on this desktop.
  static std::unique_ptr<WindowedSession> start(const CommandLine& cl, WindowReplay* replay, int& exitCode);
  bool frame();
  int finish();

 private:
  WindowedSession(const CommandLine& cl, WindowReplay* replay) : cl_(cl), replay_(replay), bench_(cl.warmup, cl.frames) {}

  CommandLine cl_;
  WindowReplay* replay_;
  std::optional<engine::WindowScript> script_;
  std::unique_ptr<engine::GameWindow> window_;
  engine::DesktopDevice* desktop_ = nullptr;  // null in a replay
  std::unique_ptr<Game> game_;
  std::unique_ptr<engine::GameLoop> loop_;
  BenchRecorder bench_;
  double buildMs_ = 0;
  bool mixerOpen_ = false;
};

std::unique_ptr<WindowedSession> WindowedSession::start(const CommandLine& cl, WindowReplay* replay, int& exitCode) {
  std::unique_ptr<WindowedSession> s(new WindowedSession(cl, replay));
  exitCode = 1;
  if (cl.windowScript) {
    std::string error;
    s->script_ = engine::WindowScript::load(*cl.windowScript, error);
    if (!s->script_) {
      std::cerr << "dressup: " << error << "\n";
      exitCode = 2;
      return nullptr;
    }
  }
  std::string error;
  engine::WindowModule* module = engine::windowModule(error);
  if (!module) {
    std::cerr << "dressup: no window: " << error << "; run with --headless to play without a window\n";
    return nullptr;
  }
  engine::WindowOptions options;
  options.renderer = engine::windowRendererNamed(cl.renderer);
  options.title = gameName(cl);
  s->window_ = module->openWindow(options, error);
  if (!s->window_) {
    std::cerr << "dressup: no display available (" << error << "); run with --headless to play without a window\n";
    return nullptr;
  }

  std::unique_ptr<engine::DeviceServices> device;
  if (replay) {
    device = std::move(replay->device);
  } else {
    auto own = std::make_unique<engine::DesktopDevice>(cl.dataDir ? *cl.dataDir : engine::defaultDataDir());
    s->desktop_ = own.get();
    device = std::move(own);
  }
  engine::DesktopDevice* desktop = s->desktop_;
  const auto buildStart = std::chrono::steady_clock::now();
  s->game_ = createGame(cl, std::move(device));
  if (!s->game_) return nullptr;
  s->buildMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - buildStart).count();
  engine::Runtime& rt = s->game_->runtime();
  const engine::Settings& settings = game::settings(rt);
  if (desktop) {
    desktop->setAllowedUrls(game::settingsLinks(settings));
    desktop->setAllowedDocuments(game::shippedDocuments(rt));
    desktop->setProduct(settings.text("productName"), settings.text("applicationId"));
  }
  engine::log().info("window renderer: " + s->window_->rendererName() + (s->window_->vsync() ? " with vsync" : ""));

  s->loop_ = s->window_->makeGameLoop(rt);
  engine::GameLoop& loop = *s->loop_;
#ifdef __EMSCRIPTEN__
  if (desktop) desktop->setOpener(engine::openInNewTab);
  engine::useWebPictures(rt, loop.screenCapture());
#else
  engine::useDesktopPictures(rt, loop.screenCapture());
#endif
  loop.setDrawMode(drawModeOf(cl.draw));
  loop.setShowFps(cl.showFps);
  loop.setTitle(options.title);
  if (s->script_) loop.setScript(&*s->script_);
  loop.setOverlay([desktop](engine::DrawList& list) {
    if (!desktop) return;
    if (auto toast = desktop->toastShowing()) engine::addToast(list, *toast);
  });
  loop.setBeforeAdvance([desktop, window = s->window_.get()] {
    int w = 0, h = 0;
    window->drawableSize(w, h);
    if (desktop) desktop->setScreenSize(w, h);
  });
  if (replay && replay->start) replay->start(rt, loop);
  exitCode = 0;
  return s;
}

bool WindowedSession::frame() {
  engine::FrameTiming timing;
  const bool running = loop_->runFrame(timing);
  // Loading the sound module and opening the device can take a tenth of a second;
  // the first frame (the splash, which plays nothing) is shown before them.
  if (!mixerOpen_ && !cl_.startup) {
    installMixer(game_->runtime());
    mixerOpen_ = true;
  }
  if (cl_.startup) {
    // The peers' harness reads these names (bench/peer/tools/patch_bench.py, config ours-game).
    const double shownMs = millisSinceProcessStart();
    std::printf("FIRST_FRAME ms=%.1f peer=ours-game mode=windowed main_to_first_frame_ms=%.1f build_ms=%.1f\n",
                shownMs, shownMs, buildMs_);
    return false;
  }
  if (bench_.active() && bench_.add(timing.updateMicros, timing.totalMicros)) {
    std::cout << bench_.resultLine(buildMs_) << "\n";
    return false;
  }
  return running && !(desktop_ && desktop_->quitRequested());
}

int WindowedSession::finish() {
  game_->runtime().shutdown();
  if (replay_ && replay_->finish) replay_->finish(game_->runtime());
  return loop_->scriptOk() ? 0 : 1;
}

}  // namespace

bool windowAvailable() { return true; }

#ifdef __EMSCRIPTEN__
EM_JS(void, tellPageGameEnded, (int code), {
  if (Module.onGameEnded) Module.onGameEnded(code);
});

// The browser calls a frame per animation frame; the page is told when the game ends.
int runWindowed(const CommandLine& cl, WindowReplay* replay) {
  int exitCode = 0;
  std::unique_ptr<WindowedSession> session = WindowedSession::start(cl, replay, exitCode);
  if (!session) return exitCode;
  emscripten_set_main_loop_arg(
      [](void* self) {
        auto* s = static_cast<WindowedSession*>(self);
        if (s->frame()) return;
        emscripten_cancel_main_loop();
        const int code = s->finish();
        delete s;
        tellPageGameEnded(code);
      },
      session.release(), 0, 1);
  return 0;
}
#else
int runWindowed(const CommandLine& cl, WindowReplay* replay) {
  int exitCode = 0;
  std::unique_ptr<WindowedSession> session = WindowedSession::start(cl, replay, exitCode);
  if (!session) return exitCode;
  while (session->frame()) {
  }
  return session->finish();
}
#endif

}  // namespace dressup

#else  // built without SDL: there is no window

namespace dressup {
bool windowAvailable() { return false; }
int runWindowed(const CommandLine&, WindowReplay*) { return 1; }
}  // namespace dressup

#endif
