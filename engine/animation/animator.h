#pragma once
// Plays animation clips (see animation_clip.h) on its object and the object's
// children, one state at a time, on scaled game time in its own update().
//
//  - Each time it is enabled it starts over at the first frame of `defaultState`
//    (the first clip when that is empty), the way a panel replays its opening
//    when shown. While disabled or inactive it does not advance.
//  - play(state) restarts that state from its first frame; rebind() goes back to
//    the first frame of the default state. Both pose the objects at once.
//  - A clip that does not loop stops at its last frame and then leaves the
//    objects alone; a looping clip wraps around without end.
//  - Events call their operation (with "arg" when given) on the first component
//    of the animator's object whose type has that operation, when the clip's time
//    reaches the event's time: once per pass of a loop, also when one long frame
//    jumps over it. Events at time 0 fire at the first step of each pass.
//    Failures are logged, never thrown.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/component.h"

namespace engine {

class Animator : public Component {
 public:
  std::vector<AnimationClip> clips;
  std::string defaultState;

  static void describe(TypeBuilder<Animator>& t) {
    // "state" is for reading (dumps, scripts): enabling starts the default state.
    t.field("clips", &Animator::clips)
        .field("defaultState", &Animator::defaultState)
        .field("state", &Animator::state_)
        .op("Play", &Animator::playNamed)
        .op("Rebind", &Animator::rebind);
  }

  void play(std::string_view state);  // logs and keeps the current state for an unknown name
  void rebind();
  const std::string& state() const { return state_; }
  float stateTime() const { return static_cast<float>(static_cast<double>(time_) * 1e-6); }  // seconds into the current pass
  bool finished() const { return finished_; }  // a non-looping clip reached its end

  void onEnable() override;
  void update() override;
  void advance(float dt);  // what update() does with the frame's scaled delta, in seconds

 private:
  void playNamed(const std::string& state) { play(state); }
  const AnimationClip* clip() const { return clip_ < clips.size() ? &clips[clip_] : nullptr; }
  void enter(std::size_t index);
  void applyPose();
  void collectEvents(const AnimationClip& c, std::int64_t from, std::int64_t to, bool fromInclusive,
                     std::vector<std::size_t>& out) const;
  void fire(const AnimEvent& e);

  std::string state_;
  std::size_t clip_ = SIZE_MAX;
  std::int64_t time_ = 0;  // microseconds into the current pass (see tween_time.h)
  bool passStart_ = true;  // the next step also fires events at time_ itself
  bool finished_ = false;
  std::uint64_t restarts_ = 0;  // bumped by every play/rebind, so events can tell they were cut short
};

}  // namespace engine
