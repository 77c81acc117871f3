/*
 * Swaps the queue into a local vector, so running reports may queue more.
 */
#include "services/ads/thread_dispatcher.h"

namespace services {

void ThreadDispatcher::runQueued() {
  if (!initialized_ || queue_.empty()) return;
  std::vector<std::function<void()>> now;
  now.swap(queue_);
  for (auto& report : now) report();
}

}  // namespace services
