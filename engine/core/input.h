#pragma once
// Input state for one frame. Front-ends (window, script runner) queue events; the
// runtime turns them into per-frame state at the start of each frame.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };
struct PointerInput {
  PointerPhase phase;
  Vec2 position;  // canvas coordinates: 1080x1920, origin at the centre, y up
  int id = 0;
};

class Input {
 public:
  // Key names are lower case: "escape" (the back key), "space", "a", "s", ...
  bool keyDown(std::string_view key) const { return down_.count(std::string(key)) > 0; }
  bool keyHeld(std::string_view key) const { return held_.count(std::string(key)) > 0; }
  // Released in this frame (the back key acts on its release, as a phone's does).
  bool keyUp(std::string_view key) const { return up_.count(std::string(key)) > 0; }
  int touchCount() const { return touchCount_; }
  Vec2 pointerPosition() const { return pointer_; }

  // Queued by front-ends; applied at the next frame's start.
  void queueKeyPress(std::string key) {
    pressQueue_.push_back(std::move(key));
    ++queued_;
  }
  void queueKeyRelease(std::string key) {
    releaseQueue_.push_back(std::move(key));
    ++queued_;
  }
  void queuePointer(PointerInput p) {
    pointerQueue_.push_back(p);
    ++queued_;
  }
  void setTouchCount(int n) {
    n = n < 0 ? 0 : n;
    if (n != touchCount_) ++queued_;
    touchCount_ = n;
  }
  // Counts what was queued and the touch count's changes, and never goes back: a
  // frame that starts with the count unmoved brings no new input.
  std::uint64_t queuedSoFar() const { return queued_; }

  // What is queued for the next frame (the session recorder reads it).
  const std::vector<std::string>& queuedPresses() const { return pressQueue_; }
  const std::vector<std::string>& queuedReleases() const { return releaseQueue_; }
  const std::vector<PointerInput>& queuedPointer() const { return pointerQueue_; }

  // Called by the runtime at the start of a frame; returns the pointer events to dispatch.
  std::vector<PointerInput> beginFrame();

 private:
  std::set<std::string, std::less<>> down_, held_, up_;
  std::vector<std::string> pressQueue_, releaseQueue_;
  std::vector<PointerInput> pointerQueue_;
  int touchCount_ = 0;
  std::uint64_t queued_ = 0;
  Vec2 pointer_{};
};

inline std::vector<PointerInput> Input::beginFrame() {
  down_.clear();
  for (auto& k : pressQueue_) {
    down_.insert(k);
    held_.insert(k);
  }
  pressQueue_.clear();
  up_.clear();
  for (auto& k : releaseQueue_) {
    held_.erase(k);
    up_.insert(k);
  }
  releaseQueue_.clear();
  std::vector<PointerInput> events;
  events.swap(pointerQueue_);
  if (!events.empty()) pointer_ = events.back().position;
  return events;
}

}  // namespace engine
