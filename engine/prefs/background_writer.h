#pragma once
// A thread of its own for writing files, one job at a time, so that the main
// thread never waits for the disk (a synced save on a busy disk takes tens of
// milliseconds). The job's owner shares its outcome with it and reads that on
// the main thread once idle() says it is done. Started on the first job, so a
// store that never writes in the background has no thread.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class BackgroundWriter {
 public:
  BackgroundWriter() = default;
  // Finishes the job in hand (a save under way at exit still lands), then stops.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Runs `job` on the thread; only when idle().
  void start(std::function<void()> job);
  // Whether the last job has finished (what it wrote is then visible to the caller).
  bool idle();
  void wait();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;
  bool busy_ = false, stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
