// Headless: no window and no pixels; each frame advances the runtime and, unless
// --draw none, collects the frame's draw list as a window would before drawing.
#include <cstdio>
#include <iostream>

#include "bench/peer/src/peer_run.h"
#include "bench/peer/src/peer_runtime.h"
#include "engine/ui/draw_list_collector.h"

namespace peer {

int runHeadless(const RunOptions& options, Clock::time_point mainStart) {
  const auto buildStart = Clock::now();
  MeasuredRun run;
  auto rt = startMeasuredRun(options, "headless", buildStart, run);
  if (!rt) return 1;

  engine::DrawListCollector collector;  // the frame's draw list, kept up to date
  std::int64_t cpu0 = processCpuMicros();
  Clock::time_point frameStart = Clock::now(), measureStart = frameStart;
  for (int frame = 1; frame <= options.warmup + options.frames; ++frame) {
    if (frame == options.warmup + 1) {
      cpu0 = processCpuMicros();
      measureStart = frameStart;
    }
    rt->advanceFixed();
    const double update = microsBetween(frameStart, Clock::now());
    if (options.draw != "none") collector.collect(*rt);
    if (options.startup) {
      std::printf("%s\n", firstFrameLine(run.mode, mainStart, run.buildMs, 0).c_str());
      std::fflush(stdout);
      return 0;
    }
    const auto next = Clock::now();  // this frame ends where the next one starts
    if (frame > options.warmup) run.stats.add(update, microsBetween(frameStart, next));
    frameStart = next;
  }
  run.wallSeconds = microsBetween(measureStart, Clock::now()) / 1e6;
  run.cpuPerFrameMicros = static_cast<double>(processCpuMicros() - cpu0) / options.frames;
  std::printf("%s\n", resultLine(options, run).c_str());
  std::fflush(stdout);
  rt->shutdown();
  return 0;
}

}  // namespace peer
