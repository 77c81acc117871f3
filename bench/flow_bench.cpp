// From a tap on the free-mode card to the free level's first frame, on the shipped
// game: the mode-selection screen asks for "Loading2", which loads the level in the
// background behind its bar; the hand-over is tapped as soon as the loading screen
// lets it. Frames run back to back (no 60 Hz pacing), so the figure is the work of
// every frame on the way, not the loading screen's designed waits, which the
// counters report as simulated seconds. "drawn" also collects each frame's draw list
// and paints it with the software renderer at the window's 540x960 (what the window
// does on a display without a GPU); "decode_while_loading" decodes the level's
// images during the background load instead of on their first draw: 1 on the main
// thread, 2 on worker threads handing their copies over (what the window does).
// longest_frame_ms is the slowest single frame of the way; main_thread_ms the
// main thread's CPU time over the way (the workers' time is not in it), and
// load_work_ms the part of it that is not drawing the loading screen's frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/platform/data_dir.h"
#include "engine/render/software_renderer.h"
#include "engine/render/software_texture_sink.h"
#include "engine/render/worker_texture_preparer.h"
#include "engine/runtime_setup.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_list_collector.h"
#include "engine/ui/sprite_texture_source.h"
#include "engine/ui/ui_image.h"
#include "game/flow/loading_handeler_cb.h"
#include "game/flow/main_selection.h"
#include "game/game_setup.h"
#include "game/state/game_manager.h"

namespace {

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

std::unique_ptr<engine::Runtime> makeGame(bool decode) {
  engine::RuntimeOptions o;
  o.dataDir = std::filesystem::temp_directory_path() / "dressup-flow-bench";
  std::filesystem::remove_all(o.dataDir);
  o.contentDirs = engine::builtInContentDirs();
  o.logToFile = false;
  o.decodeImagesWhileLoading = decode;
  auto rt = std::make_unique<engine::Runtime>(o);
  engine::installStandardSystems(*rt);
  std::string error;
  if (!game::setUpGame(*rt, std::nullopt, error)) throw std::runtime_error(error);
  return rt;
}

void BM_ModeTapToLevelFirstFrame(benchmark::State& state) {
  const bool drawn = state.range(0) == 1;
  const bool decode = state.range(1) >= 1;
  const bool onWorkers = state.range(1) == 2;
  engine::SoftwareRenderer renderer;
  engine::SpriteTextureSource textures(/*dropCopied=*/onWorkers);
  engine::SoftwareTextureSink sink(renderer, 540, 960);
  engine::WorkerTexturePreparer preparer(sink, 2);
  engine::Image out;
  int frames = 0;
  double simulated = 0, longest = 0, mainThread = 0, updates = 0, levelFirstDraw = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game::GameManager::instance() = game::GameManager{};
    engine::log().setEcho(false);
    auto rt = makeGame(decode);
    if (onWorkers) rt->setTexturePreparer(&preparer);
    engine::DrawListCollector collector;  // the frame's draw list, kept up to date
    if (!rt->loadSceneNow("MainSelection")) throw std::runtime_error("no MainSelection");
    rt->advanceFixed();
    renderer.forgetAll();
    const float startSeconds = rt->clock().realtimeSinceStartup();
    frames = 0;
    longest = 0;
    const double cpuStart = threadCpuMs();
    updates = 0;
    levelFirstDraw = 0;
    bool levelDrawn = false;
    state.ResumeTiming();

    game::MainSelection::Instance()->SceneSelection(1);
    bool levelStarted = false;
    while (!levelStarted) {
      const auto t0 = std::chrono::steady_clock::now();
      levelStarted = rt->activeSceneName() == "International Celebrity";  // its first frame is this one
      const double beforeUpdate = threadCpuMs();
      rt->advanceFixed();
      const double beforeDraw = threadCpuMs();
      updates += beforeDraw - beforeUpdate;
      if (drawn) {
        renderer.renderInto(collector.collect(*rt), textures, 540, 960, out);
        if (!levelDrawn && rt->activeSceneName() == "International Celebrity") {
          levelFirstDraw = threadCpuMs() - beforeDraw;
          levelDrawn = true;
        }
      }
      ++frames;
      longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      if (rt->activeSceneName() == "Loading2")
        if (engine::SceneObject* screen = rt->find("Canvas/LoadingScreen"))
          if (auto* button = screen->get<engine::Button>(); button && button->interactable)
            screen->get<game::LoadingHandeler_CB>()->LoadNextScene();
      if (frames > 20000) throw std::runtime_error("the level never started");
    }
    simulated = static_cast<double>(rt->clock().realtimeSinceStartup() - startSeconds);
    mainThread = threadCpuMs() - cpuStart;
    state.PauseTiming();
    rt.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  state.counters["simulated_s"] = simulated;
  state.counters["longest_frame_ms"] = longest;
  state.counters["main_thread_ms"] = mainThread;
  // The loading itself, without drawing the loading screen's own frames: every
  // update on the way (the load's steps run in them) and the level's first draw.
  state.counters["load_work_ms"] = updates + levelFirstDraw;
}
BENCHMARK(BM_ModeTapToLevelFirstFrame)
    ->ArgNames({"drawn", "decode_while_loading"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
