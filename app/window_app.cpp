// The desktop window: the game in an SDL window with sound, plus the benchmark
// and smoke-test options. The window and its drawing come from the window module
// (engine/platform/window_module.h), the sound from the sound module, loaded here
// and only here.
// Builds without SDL keep a stand-in that has no window.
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

}  // namespace

bool windowAvailable() { return true; }

int runWindowed(const CommandLine& cl, WindowReplay* replay) {
  std::optional<engine::WindowScript> script;
  if (cl.windowScript) {
    std::string error;
    script = engine::WindowScript::load(*cl.windowScript, error);
    if (!script) {
      std::cerr << "dressup: " << error << "\n";
      return 2;
    }
  }
  std::string error;
  engine::WindowModule* module = engine::windowModule(error);
  if (!module) {
    std::cerr << "dressup: no window: " << error << "; run with --headless to play without a window\n";
    return 1;
  }
  engine::WindowOptions options;
  options.renderer = engine::windowRendererNamed(cl.renderer);
  options.title = gameName(cl);
  auto window = module->openWindow(options, error);
  if (!window) {
    std::cerr << "dressup: no display available (" << error << "); run with --headless to play without a window\n";
    return 1;
  }

  // A replay brings the recorded session's device; otherwise the game runs on this desktop.
  std::unique_ptr<engine::DeviceServices> device;
  engine::DesktopDevice* desktop = nullptr;
  if (replay) {
    device = std::move(replay->device);
  } else {
    auto own = std::make_unique<engine::DesktopDevice>(cl.dataDir ? *cl.dataDir : engine::defaultDataDir());
    desktop = own.get();
    device = std::move(own);
  }
  const auto buildStart = std::chrono::steady_clock::now();
  auto game = createGame(cl, std::move(device));
  if (!game) return 1;
  const double buildMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - buildStart).count();
  engine::Runtime& rt = game->runtime();
  const engine::Settings& settings = game::settings(rt);
  if (desktop) {
    desktop->setAllowedUrls(game::settingsLinks(settings));
    desktop->setAllowedDocuments(game::shippedDocuments(rt));
    desktop->setProduct(settings.text("productName"), settings.text("applicationId"));
  }
  engine::log().info("window renderer: " + window->rendererName() + (window->vsync() ? " with vsync" : ""));

  std::unique_ptr<engine::GameLoop> gameLoop = window->makeGameLoop(rt);
  engine::GameLoop& loop = *gameLoop;
  engine::useDesktopPictures(rt, loop.screenCapture());
  loop.setDrawMode(drawModeOf(cl.draw));
  loop.setShowFps(cl.showFps);
  loop.setTitle(options.title);
  if (script) loop.setScript(&*script);
  loop.setOverlay([&](engine::DrawList& list) {
    if (!desktop) return;
    if (auto toast = desktop->toastShowing()) engine::addToast(list, *toast);
  });
  loop.setBeforeAdvance([&] {
    int w = 0, h = 0;
    window->drawableSize(w, h);
    if (desktop) desktop->setScreenSize(w, h);
  });

  if (replay && replay->start) replay->start(rt, loop);

  BenchRecorder bench(cl.warmup, cl.frames);
  engine::FrameTiming timing;
  bool running = true;
  bool mixerOpen = false;
  while (running) {
    running = loop.runFrame(timing);
    // Loading the sound module and opening the device can take a tenth of a second;
    // the first frame (the splash, which plays nothing) is shown before them.
    if (!mixerOpen && !cl.startup) {
      installMixer(rt);
      mixerOpen = true;
    }
    if (cl.startup) {
      // The peers' harness reads these names (bench/peer/tools/patch_bench.py, config ours-game).
      const double shownMs = millisSinceProcessStart();
      std::printf("FIRST_FRAME ms=%.1f peer=ours-game mode=windowed main_to_first_frame_ms=%.1f build_ms=%.1f\n",
                  shownMs, shownMs, buildMs);
      break;
    }
    if (bench.active() && bench.add(timing.updateMicros, timing.totalMicros)) {
      std::cout << bench.resultLine(buildMs) << "\n";
      break;
    }
    if (desktop && desktop->quitRequested()) break;
  }
  rt.shutdown();
  if (replay && replay->finish) replay->finish(rt);
  return loop.scriptOk() ? 0 : 1;
}

}  // namespace dressup

#else  // built without SDL: there is no window

namespace dressup {
bool windowAvailable() { return false; }
int runWindowed(const CommandLine&, WindowReplay*) { return 1; }
}  // namespace dressup

#endif
