#pragma once
// A line per window frame with what its work took, for the loading and scene
// switch benchmarks (bench/session/frame_times.sh). Off unless the environment
// names a file in DRESSUP_FRAME_LOG; when on, a frame costs one formatted line
// into a large stdio buffer.
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

struct FrameLogEntry {
  std::int64_t startMicros = 0;    // on the steady clock (CLOCK_MONOTONIC), as perf -k CLOCK_MONOTONIC stamps samples
  std::int64_t workMicros = 0;     // events, update, draw and present: all but the wait for the next frame
  std::int64_t updateMicros = 0;   // runtime.advance
  std::int64_t drawMicros = 0;     // collecting the list and drawing it
  std::int64_t presentMicros = 0;  // handing the frame to the display
  std::int64_t cpuMicros = 0;      // the main thread's CPU time over the work: less than the work when others had the core
  bool loading = false;            // a background scene load was under way after the update
};

class FrameLog {
 public:
  // Opens the file DRESSUP_FRAME_LOG names (a warning on stderr if it cannot); off otherwise.
  static FrameLog fromEnvironment();
  FrameLog() = default;
  FrameLog(FrameLog&& other) noexcept : file_(other.file_) { other.file_ = nullptr; }
  FrameLog& operator=(FrameLog&&) = delete;
  ~FrameLog();

  bool on() const { return file_ != nullptr; }
  // The calling thread's CPU time so far (CLOCK_THREAD_CPUTIME_ID).
  static std::int64_t threadCpuMicros();
  void record(const FrameLogEntry& entry, const std::string& scene);

 private:
  explicit FrameLog(std::FILE* file) : file_(file) {}
  std::FILE* file_ = nullptr;
  std::int64_t frames_ = 0;
};

}  // namespace engine
