// The desktop window: the game in an SDL window with sound, plus the benchmark
// and smoke-test options. Builds without SDL keep a stand-in that has no window.
#include "app/game_setup.h"

#ifdef DRESSUP_HAVE_WINDOW

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>

#include "app/bench_harness.h"
#include "engine/audio/audio_system.h"
#include "engine/device/headless_device.h"
#include "engine/log/log.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/sdl/sdl_game_loop.h"
#include "engine/platform/sdl/sdl_mixer_backend.h"

namespace dressup {
namespace {

// The system clock with the local UTC offset, as a phone reports the time.
engine::LocalDateTime localNow() {
  engine::LocalDateTime now = engine::systemNowUtc();
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  if (localtime_r(&t, &local)) now.offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  return now;
}

void installMixer(engine::Runtime& rt) {
  auto* audio = rt.system<engine::AudioSystem>();
  if (!audio) return;
  std::string error;
  if (auto mixer = engine::SdlMixerBackend::open(error)) {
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

int runWindowed(const CommandLine& cl) {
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
  engine::WindowOptions options;
  options.renderer = engine::windowRendererNamed(cl.renderer);
  options.title = gameName(cl);
  auto window = engine::SdlWindow::open(options, error);
  if (!window) {
    std::cerr << "dressup: no display available (" << error << "); run with --headless to play without a window\n";
    return 1;
  }

  auto device = std::make_unique<engine::HeadlessDevice>();
  engine::HeadlessDevice& dev = *device;
  dev.setPersistentDataPath(cl.dataDir ? *cl.dataDir : engine::defaultDataDir());
  dev.setClock(localNow());
  const auto buildStart = std::chrono::steady_clock::now();
  auto game = createGame(cl, std::move(device));
  if (!game) return 1;
  const double buildMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - buildStart).count();
  engine::Runtime& rt = game->runtime();
  installMixer(rt);
  engine::log().info("window renderer: " + window->rendererName() + (window->vsync() ? " with vsync" : ""));

  engine::SdlGameLoop loop(*window, rt);
  loop.setDrawMode(drawModeOf(cl.draw));
  loop.setShowFps(cl.showFps);
  loop.setTitle(options.title);
  if (script) loop.setScript(&*script);
  loop.setBeforeAdvance([&] {
    dev.setClock(localNow());
    int w = 0, h = 0;
    window->drawableSize(w, h);
    dev.setScreenSize(w, h);
  });

  BenchRecorder bench(cl.warmup, cl.frames);
  engine::FrameTiming timing;
  bool running = true;
  while (running) {
    running = loop.runFrame(timing);
    if (cl.startup) {
      std::printf("FIRST_FRAME ms=%.1f\n", millisSinceProcessStart());
      break;
    }
    if (bench.active() && bench.add(timing.updateMicros, timing.totalMicros)) {
      std::cout << bench.resultLine(buildMs) << "\n";
      break;
    }
    if (dev.quitRequested()) break;
  }
  rt.shutdown();
  return loop.scriptOk() ? 0 : 1;
}

}  // namespace dressup

#else  // built without SDL: there is no window

namespace dressup {
bool windowAvailable() { return false; }
int runWindowed(const CommandLine&) { return 1; }
}  // namespace dressup

#endif
