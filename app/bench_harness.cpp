/*
 * Measures frames and reduces them to medians, 99th percentiles and CPU time per frame. The
 * headless loop here times each frame and hands the figures to a BenchRecorder, which drops the
 * warm-up, stores the rest and says when to stop. The CPU total is read at the edges of the
 * measured stretch, so resultLine is meaningful only after add has returned true.
 */
#include "app/bench_harness.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/game_setup.h"
#include "engine/render/draw_list.h"
#include "engine/ui/draw_list_collector.h"

namespace dressup {
namespace {

// Set during static initialisation and not on first use, so the time spent in main before the
// first frame is counted.
const auto kProcessStart = std::chrono::steady_clock::now();

// User and system time of the whole process (audio and driver threads included).
std::int64_t cpuMicros() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  // Widened to 64 bits before the multiplication. For example, 1.25 s user and 0.50 s system give
  // 1 * 1000000 + 750000 = 1750000.
  return (static_cast<std::int64_t>(u.ru_utime.tv_sec) + static_cast<std::int64_t>(u.ru_stime.tv_sec)) * 1000000 +
         static_cast<std::int64_t>(u.ru_utime.tv_usec) + static_cast<std::int64_t>(u.ru_stime.tv_usec);
}

// Takes a copy because nth_element reorders it. The rank is rounded to the nearest index: 100
// samples at p = 0.99 give 98.51, so index 98, the 99th smallest. The result is a real sample, not
// an interpolation.
std::int64_t percentile(std::vector<std::int64_t> v, double p) {
  if (v.empty()) return 0;
  const auto rank = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(rank), v.end());
  return v[rank];
}

std::int64_t microsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t).count();
}

}  // namespace

double millisSinceProcessStart() {
  return static_cast<double>(microsSince(kProcessStart)) / 1000.0;
}

BenchRecorder::BenchRecorder(int warmup, int frames) : warmup_(warmup), frames_(frames), cpuStartMicros_(cpuMicros()) {}

// With warmup 2 and frames 3, calls 1 and 2 are dropped, call 2 restarts the CPU count, calls 3 to
// 5 are stored and call 5 returns true.
bool BenchRecorder::add(std::int64_t updateMicros, std::int64_t totalMicros) {
  ++seen_;
  if (seen_ <= warmup_) {
    if (seen_ == warmup_) cpuStartMicros_ = cpuMicros();
    return false;
  }
  update_.push_back(updateMicros);
  total_.push_back(totalMicros);
  const bool done = static_cast<int>(update_.size()) >= frames_;
  if (done) cpuEndMicros_ = cpuMicros();
  return done;
}

std::string BenchRecorder::resultLine(double buildMs) const {
  // At least 1, so the division below is defined when no frame was stored.
  const auto n = static_cast<std::int64_t>(std::max<std::size_t>(1, update_.size()));
  char line[256];
  std::snprintf(line, sizeof line,
                "RESULT update_med_us=%lld update_p99_us=%lld total_med_us=%lld total_p99_us=%lld "
                "cpu_per_frame_us=%lld build_ms=%.1f",
                static_cast<long long>(percentile(update_, 0.5)), static_cast<long long>(percentile(update_, 0.99)),
                static_cast<long long>(percentile(total_, 0.5)), static_cast<long long>(percentile(total_, 0.99)),
                static_cast<long long>((cpuEndMicros_ - cpuStartMicros_) / n), buildMs);
  return line;
}

int runHeadlessBench(const CommandLine& cl) {
  const auto buildStart = std::chrono::steady_clock::now();
  auto game = createGame(cl);
  if (!game) return 1;
  const double buildMs = static_cast<double>(microsSince(buildStart)) / 1000.0;
  engine::Runtime& rt = game->runtime();
  engine::DrawListCollector collector;  // the frame's draw list, kept up to date
  BenchRecorder bench(cl.warmup, cl.frames);
  for (bool done = false; !done;) {
    const auto frameStart = std::chrono::steady_clock::now();
    rt.advanceFixed();
    // Both times start at frameStart, so the total includes the update.
    const std::int64_t update = microsSince(frameStart);
    if (cl.draw != "none") collector.collect(rt);
    const std::int64_t total = microsSince(frameStart);
    if (cl.startup) {
      std::printf("FIRST_FRAME ms=%.1f\n", millisSinceProcessStart());
      break;
    }
    done = bench.add(update, total);
  }
  rt.shutdown();
  if (bench.active() && !cl.startup) std::cout << bench.resultLine(buildMs) << "\n";
  return 0;
}

}  // namespace dressup
