/*
 * Writes one space-separated text line per recorded frame to a file named by the environment;
 * without a file, recording does nothing.
 */
#include "engine/platform/sdl/frame_log.h"

#include <cerrno>
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace engine {

FrameLog FrameLog::fromEnvironment() {
  const char* path = std::getenv("DRESSUP_FRAME_LOG");
  if (!path || !*path) return {};
  std::FILE* file = std::fopen(path, "w");
  if (!file) {
    std::fprintf(stderr, "dressup: cannot write the frame log %s: %s\n", path, std::strerror(errno));
    return {};
  }
  // Buffered so that a frame writes to memory; the disk sees a few writes a minute.
  std::setvbuf(file, nullptr, _IOFBF, 1 << 20);
  // The column order must match the arguments in record().
  std::fputs("frame start_us work_us update_us draw_us present_us cpu_us loading scene\n", file);
  return FrameLog(file);
}

FrameLog::~FrameLog() {
  // A moved-from log holds null, so the file is flushed and closed once.
  if (file_) std::fclose(file_);
}

std::int64_t FrameLog::threadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  // Part microseconds are dropped: 2 s and 5999 ns give 2000005.
  return static_cast<std::int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void FrameLog::record(const FrameLogEntry& e, const std::string& scene) {
  if (!file_) return;
  // The scene comes last, so spaces in its name cannot shift the numeric columns.
  std::fprintf(file_, "%" PRId64 " %" PRId64 " %" PRId64 " %" PRId64 " %" PRId64 " %" PRId64 " %" PRId64 " %d %s\n",
               frames_++, e.startMicros, e.workMicros, e.updateMicros, e.drawMicros, e.presentMicros, e.cpuMicros, e.loading ? 1 : 0,
               scene.empty() ? "-" : scene.c_str());
}

}  // namespace engine
