/*
 * Holds what a measured run needs around its frame loop: building the runtime with its build time,
 * counting a draw list's batches, and formatting the result lines. startMeasuredRun fills the
 * MeasuredRun first, the loop adds its timings, and resultLine reads it at the end.
 */
#include "bench/peer/src/peer_run.h"

#include <cstdio>
#include <iostream>

#include "bench/peer/src/peer_runtime.h"
#include "bench/peer/src/peer_workload.h"

namespace peer {

double microsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

// Counts runs of consecutive sprites sharing a texture, with each text as a batch of its own.
// Sprites A, A, a text, then A make 3: the text closes the run, so the last A opens a new one.
int countBatches(const engine::DrawList& list) {
  using engine::DrawCmd, engine::DrawKind, engine::SpriteCmd;
  int batches = 0;
  const void* current = nullptr;
  bool open = false;
  for (const DrawCmd cmd : list.commands()) {
    if (cmd.kind == DrawKind::Text) {
      ++batches;
      open = false;
      continue;
    }
    const SpriteCmd& s = list.sprite(cmd);
    // A fully transparent sprite neither counts nor ends the run around it.
    if (s.color.a == 0) continue;
    if (!open || s.texture != current) ++batches;
    current = s.texture;
    open = true;
  }
  return batches;
}

// Medians and percentiles are computed here from copies of the stored times, so call it after the
// measured frames. fps is 0 when no wall time was recorded.
std::string resultLine(const RunOptions& options, const MeasuredRun& run) {
  char line[768];
  std::snprintf(line, sizeof line,
                "RESULT peer=ours mode=%s without=%s draw=%s frames=%d update_med_us=%.1f update_p99_us=%.1f "
                "total_med_us=%.1f total_p99_us=%.1f fps=%.1f cpu_per_frame_us=%.1f build_ms=%.1f %s drawcalls=%d "
                "vmhwm_kb=%ld",
                run.mode, leftOutList().c_str(), options.draw.c_str(), run.stats.count(), run.stats.updateMedian(),
                run.stats.updateP99(), run.stats.totalMedian(), run.stats.totalP99(),
                run.wallSeconds > 0 ? run.stats.count() / run.wallSeconds : 0.0, run.cpuPerFrameMicros, run.buildMs,
                countersText().c_str(), run.drawCalls, peakRssKb());
  // Only a scaled workload says so: the default line stays as the harness knows it.
  if (options.scale != 1) return std::string(line) + " scale=" + std::to_string(options.scale);
  return line;
}

std::string firstFrameLine(const char* mode, Clock::time_point mainStart, double buildMs, double windowMs) {
  char line[256];
  std::snprintf(line, sizeof line, "FIRST_FRAME peer=ours mode=%s main_to_first_frame_ms=%.1f build_ms=%.1f window_ms=%.1f",
                mode, microsBetween(mainStart, Clock::now()) / 1000.0, buildMs, windowMs);
  return line;
}

// Returns null after printing the error, leaving run untouched. The build time is taken before the
// reserve, in milliseconds, and the mode pointer is kept, not copied, so its text must outlive
// run.
std::unique_ptr<engine::Runtime> startMeasuredRun(const RunOptions& options, const char* mode,
                                                  Clock::time_point buildStart, MeasuredRun& run) {
  std::string error;
  auto rt = makePeerRuntime(nullptr, peerSceneName(options.scale), error);
  if (!rt) {
    std::cerr << "dressup_peer: " << error << "\n";
    return nullptr;
  }
  run.mode = mode;
  run.buildMs = microsBetween(buildStart, Clock::now()) / 1000.0;
  run.stats.reserve(options.frames);
  return rt;
}

}  // namespace peer
