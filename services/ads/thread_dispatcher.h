#pragma once
// Brings the ad SDKs' reports onto the main thread. A report is queued where it is
// made and runs when the queue is drained: once a frame, in the late-systems phase
// (after updates and routines), never inside the call that caused it. Reports
// queued while the queue drains wait for the next frame. Before Initialize() the
// queue holds everything back.
#include <cstddef>
#include <functional>
#include <vector>

namespace services {

class ThreadDispatcher {
 public:
  void Initialize() { initialized_ = true; }
  bool initialized() const { return initialized_; }
  void RunOnMainThread(std::function<void()> report) { queue_.push_back(std::move(report)); }
  // Runs the reports queued so far (nothing before Initialize()).
  void runQueued();
  std::size_t pending() const { return queue_.size(); }

 private:
  bool initialized_ = false;
  std::vector<std::function<void()>> queue_;
};

}  // namespace services
