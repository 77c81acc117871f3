/*
 * Reads the process's CPU time and peak memory from Linux, and keeps two parallel lists of frame
 * times from which percentiles are computed on demand.
 */
#include "bench/peer/src/frame_stats.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace peer {

std::int64_t processCpuMicros() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

long peakRssKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
    // Drops the rest of the line, so the next word read is again a key.
    status.ignore(4096, '\n');
  }
  return 0;
}

// Takes a copy, so sorting leaves the caller's list in frame order. For 5 values and p 0.5,
// ceil(2.5) gives rank 3, index 2.
double nearestRank(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size())));
  return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

void FrameStats::reserve(int frames) {
  update_.reserve(static_cast<std::size_t>(frames));
  total_.reserve(static_cast<std::size_t>(frames));
}

void FrameStats::add(double updateMicros, double totalMicros) {
  update_.push_back(updateMicros);
  total_.push_back(totalMicros);
}

}  // namespace peer
