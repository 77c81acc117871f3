#pragma once
// Timings of the measured frames and the figures the comparison harness reads:
// medians and 99th percentiles (nearest rank), process CPU time per frame.
#include <cstdint>
#include <string>
#include <vector>

namespace peer {

// CPU time of the whole process, every thread included, in microseconds.
std::int64_t processCpuMicros();
// Peak resident set size so far (VmHWM), in kB; 0 when it cannot be read.
long peakRssKb();
// The value at rank ceil(p * n) of the sorted values (p in (0, 1]); 0 when empty.
double nearestRank(std::vector<double> values, double p);

class FrameStats {
 public:
  void reserve(int frames);
  void add(double updateMicros, double totalMicros);
  int count() const { return static_cast<int>(update_.size()); }
  double updateMedian() const { return nearestRank(update_, 0.5); }
  double updateP99() const { return nearestRank(update_, 0.99); }
  double totalMedian() const { return nearestRank(total_, 0.5); }
  double totalP99() const { return nearestRank(total_, 0.99); }

 private:
  std::vector<double> update_, total_;
};

}  // namespace peer
