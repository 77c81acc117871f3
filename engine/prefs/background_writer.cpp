/*
 * Runs jobs on a thread started with the first one; a single condition variable signals both new
 * work and completion, and the mutex guards job_, busy_ and stopping_.
 */
#include "engine/prefs/background_writer.h"

#include <utility>

namespace engine {

BackgroundWriter::~BackgroundWriter() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundWriter::start(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    job_ = std::move(job);
    busy_ = true;
  }
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  changed_.notify_all();
}

bool BackgroundWriter::idle() {
  std::lock_guard lock(mutex_);
  return !busy_;
}

void BackgroundWriter::wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !busy_; });
}

void BackgroundWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return busy_ || stopping_; });
    if (busy_) {  // a job handed over before the stop still runs
      std::function<void()> job = std::move(job_);
      // The job runs unlocked so that idle() can answer meanwhile; busy_ stays true until it
      // returns, which holds back wait().
      lock.unlock();
      job();
      lock.lock();
      busy_ = false;
      changed_.notify_all();
      continue;
    }
    return;
  }
}

}  // namespace engine
