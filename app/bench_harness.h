#pragma once
// The benchmark harness options (--frames, --warmup, --startup, --draw): frame
// timings are collected here and printed as one RESULT line that scripts parse.
#include <cstdint>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace dressup {

// Milliseconds since this process started (taken when the program was loaded).
double millisSinceProcessStart();

class BenchRecorder {
 public:
  // Create it just before the first frame: CPU time is counted from then (or from the end of the warm-up).
  BenchRecorder(int warmup, int frames);
  bool active() const { return frames_ > 0; }
  // Adds one frame's timings; true once every measured frame is in.
  bool add(std::int64_t updateMicros, std::int64_t totalMicros);
  // "RESULT update_med_us=... update_p99_us=... total_med_us=... total_p99_us=... cpu_per_frame_us=... build_ms=..."
  std::string resultLine(double buildMs) const;

 private:
  int warmup_, frames_;
  int seen_ = 0;
  std::vector<std::int64_t> update_, total_;
  std::int64_t cpuStartMicros_ = 0, cpuEndMicros_ = 0;
};

// Headless --frames / --startup: fixed 1/60 s frames, each advancing the runtime
// and collecting its draw list (unless --draw none).
int runHeadlessBench(const CommandLine& cl);

}  // namespace dressup
