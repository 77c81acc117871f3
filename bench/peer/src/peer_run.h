#pragma once
#include <memory>

#include "engine/core/runtime.h"
// One run of the comparison workload, headless or in a window, and the lines it
// prints for the harness:
//   FIRST_FRAME peer=ours mode=... main_to_first_frame_ms=... build_ms=... window_ms=...
//   RESULT peer=ours mode=... update_med_us=... update_p99_us=... total_med_us=...
//          total_p99_us=... cpu_per_frame_us=... build_ms=... nodes=... emojis_spawned=...
//          tween_restarts=... routine_fires=... drawcalls=... vmhwm_kb=...
// Frame = start of one frame to the start of the next; update = the runtime's
// advance by a fixed 1/60 s. The counters cover every frame run, warm-up included.
#include <chrono>
#include <string>

#include "bench/peer/src/frame_stats.h"
#include "engine/render/draw_list.h"

namespace peer {

using Clock = std::chrono::steady_clock;

struct RunOptions {
  bool headless = false;
  bool startup = false;  // stop after the first frame (shown, in a window)
  int warmup = 60, frames = 600;
  std::string draw = "all";  // all | clear (clear and present only) | none (no drawing at all)
  std::string renderer = "auto";  // window: auto | gpu | software, as the game's --renderer
  int scale = 1;                  // copies of the scene's busy part (peerSceneName)
};

double microsBetween(Clock::time_point a, Clock::time_point b);

// Draw calls the SDL renderer makes for `list`: one per run of sprites sharing a
// texture, one per text (fully transparent sprites are skipped).
int countBatches(const engine::DrawList& list);

struct MeasuredRun {
  const char* mode = "headless";
  FrameStats stats;
  double wallSeconds = 0;
  double cpuPerFrameMicros = 0;
  double buildMs = 0;
  int drawCalls = 0;
};
std::string resultLine(const RunOptions& options, const MeasuredRun& run);
// windowMs: from main() to the window being open (0 headless).
std::string firstFrameLine(const char* mode, Clock::time_point mainStart, double buildMs, double windowMs);

int runHeadless(const RunOptions& options, Clock::time_point mainStart);
int runWindowed(const RunOptions& options, Clock::time_point mainStart);  // 1 when built without a window

// Builds the workload's runtime and starts the record that measures a run of it
// (`mode`, the build time since `buildStart`); nullptr after printing why it failed.
std::unique_ptr<engine::Runtime> startMeasuredRun(const RunOptions& options, const char* mode,
                                                  Clock::time_point buildStart, MeasuredRun& run);

}  // namespace peer
