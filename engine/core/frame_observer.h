#pragma once
// Watches what reaches the runtime from outside its frames: the real time of each
// frame, the input queued for it, the app going to the background and back, and
// the commands a test script runs directly. The session recorder is one.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Runtime;

class FrameObserver {
 public:
  virtual ~FrameObserver() = default;
  // Before frame `rt.clock().frameCount()` starts, with its input still queued,
  // and after it ended: for every frame, or only those with news
  // (Runtime::ObservedFrames).
  virtual void beforeFrame(Runtime& rt, std::int64_t realMicros) = 0;
  virtual void afterFrame(Runtime& rt) = 0;
  virtual void pauseChanged(Runtime& rt, bool paused) = 0;
  // A script command that acts on the game directly rather than through input.
  virtual void command(Runtime& rt, const std::vector<std::string>& words) = 0;
};

}  // namespace engine
