// In a window: the same frames as headless, each also drawn with the SDL renderer
// and presented, with vsync off and no frame pacing, as the other runtimes run it.
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "bench/peer/src/peer_run.h"
#include "bench/peer/src/peer_runtime.h"

#ifdef DRESSUP_HAVE_WINDOW

#include "engine/platform/window_module.h"
#include "engine/render/image.h"
#include "engine/ui/draw_list_collector.h"
#include "engine/ui/sprite_texture_source.h"

namespace peer {
namespace {

constexpr int kWindowWidth = 540, kWindowHeight = 960;

// DRESSUP_PEER_SHOT=FILE.png keeps a picture of the last frame, to compare the
// scene with the other runtimes' by eye.
void savePicture(const engine::GameWindow& window) {
  const char* file = std::getenv("DRESSUP_PEER_SHOT");
  if (!file || !*file) return;
  engine::Image rgb;
  std::string error;
  if (!window.readFramePixels(rgb) || !engine::savePngRgb(file, rgb, &error))
    std::cerr << "dressup_peer: no picture saved to " << file << " " << error << "\n";
}

}  // namespace

int runWindowed(const RunOptions& options, Clock::time_point mainStart) {
  std::string error;
  engine::WindowModule* module = engine::windowModule(error);
  engine::WindowOptions windowOptions{"dressup peer", kWindowWidth, kWindowHeight};
  windowOptions.renderer = engine::windowRendererNamed(options.renderer);
  windowOptions.vsync = false;
  auto window = module ? module->openWindow(windowOptions, error) : nullptr;
  if (!window) {
    std::cerr << "dressup_peer: no window (" << error << ")\n";
    return 1;
  }
  // The window opens shrunk when the screen is under 1,067 pixels high; the others run at 540x960 regardless.
  window->resize(kWindowWidth, kWindowHeight);

  const auto buildStart = Clock::now();
  const double windowMs = microsBetween(mainStart, buildStart) / 1000.0;
  MeasuredRun run;
  auto rt = startMeasuredRun(options, "windowed", buildStart, run);
  if (!rt) return 1;

  engine::SpriteTextureSource textures;
  auto drawer = window->makeDrawer(textures);
  engine::DrawListCollector collector;  // the frame's draw list, kept up to date
  const engine::DrawList nothing;
  std::int64_t cpu0 = processCpuMicros();
  Clock::time_point frameStart = Clock::now(), measureStart = frameStart;
  for (int frame = 1; frame <= options.warmup + options.frames; ++frame) {
    if (frame == options.warmup + 1) {
      cpu0 = processCpuMicros();
      measureStart = frameStart;
    }
    if (window->closeRequested()) return 0;
    const auto updateStart = Clock::now();
    rt->advanceFixed();
    const double update = microsBetween(updateStart, Clock::now());
    if (options.draw == "all") {
      const engine::DrawList& list = collector.collect(*rt);
      drawer->draw(list);
      run.drawCalls = countBatches(list);
    } else if (options.draw == "clear") {
      drawer->drawBackground(nothing);
    }
    if (frame == options.warmup + options.frames || options.startup) savePicture(*window);
    if (options.draw != "none") window->present();
    if (options.startup) {
      std::printf("%s\n", firstFrameLine(run.mode, mainStart, run.buildMs, windowMs).c_str());
      std::fflush(stdout);
      return 0;
    }
    const auto next = Clock::now();
    if (frame > options.warmup) run.stats.add(update, microsBetween(frameStart, next));
    frameStart = next;
  }
  run.wallSeconds = microsBetween(measureStart, Clock::now()) / 1e6;
  run.cpuPerFrameMicros = static_cast<double>(processCpuMicros() - cpu0) / options.frames;
  int w = 0, h = 0;
  window->drawableSize(w, h);
  std::printf("%s renderer=%s output=%dx%d\n", resultLine(options, run).c_str(), window->rendererName().c_str(), w, h);
  std::fflush(stdout);
  rt->shutdown();
  return 0;
}

}  // namespace peer

#else  // built without SDL

namespace peer {
int runWindowed(const RunOptions&, Clock::time_point) {
  std::cerr << "dressup_peer: built without the window front-end; run with --headless\n";
  return 1;
}
}  // namespace peer

#endif
