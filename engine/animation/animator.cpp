/*
 * Advances the current clip by the frame's time, poses the target objects and then fires the
 * events the step passed over. Both enabling and play() end up in enter(), which resets the
 * playback state and poses the first frame at once. Posing and events can run outside code that
 * calls back into this animator, so restarts_ is compared with a saved copy to notice a restart
 * and drop the outdated work. Time is counted in whole microseconds, so repeated steps add up
 * without float drift.
 */
#include "engine/animation/animator.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/tween/tween_time.h"
#include "engine/ui/ui_image.h"

namespace engine {

DRESSUP_COMPONENT(Animator, "Animator")

namespace {

// Bounds the work of one frame when a very short loop meets a very long frame.
constexpr int kMaxPassesPerStep = 1000;

}  // namespace

void Animator::onEnable() { rebind(); }

void Animator::update() { advance(runtime().clock().deltaTime()); }

// With duplicate state names the first clip wins. An unknown default state is logged and whatever
// was playing stays current.
void Animator::rebind() {
  if (clips.empty()) return;
  if (defaultState.empty()) {
    enter(0);
    return;
  }
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (clips[i].state == defaultState) {
      enter(i);
      return;
    }
  log().error("Animator on '" + object().name() + "': no clip for the default state '" + defaultState + "'");
}

void Animator::play(std::string_view state) {
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (clips[i].state == state) {
      enter(i);
      return;
    }
  log().error("Animator on '" + object().name() + "': no clip for state '" + std::string(state) + "'");
}

// All fields are set before applyPose(), since activation callbacks there may call play() again.
// The counter goes up first so that an outer applyPose() or advance() sees the restart.
void Animator::enter(std::size_t index) {
  ++restarts_;
  clip_ = index;
  state_ = clips[index].state;
  time_ = 0;
  passStart_ = true;
  finished_ = false;
  applyPose();
}

void Animator::applyPose() {
  const AnimationClip* c = clip();
  if (!c) return;
  const std::uint64_t restarts = restarts_;
  for (const AnimTrack& track : c->tracks) {
    SceneObject* target = track.path.empty() ? &object() : object().find(track.path);
    if (!target) continue;  // a missing child is not an error: prefabs may lack optional parts
    const AnimValue v = sampleTrack(track, stateTime());
    const Vec3 vec{v[0], v[1], v[2]};
    switch (track.property) {
      case AnimProperty::LocalPosition: target->setLocalPosition(vec); break;
      case AnimProperty::LocalScale: target->setLocalScale(vec); break;
      case AnimProperty::LocalEulerAngles: target->setLocalEulerAngles(vec); break;
      case AnimProperty::Color:
        // A color track whose target has no UiImage is ignored without a message.
        if (auto* image = target->get<UiImage>()) image->setColor({v[0], v[1], v[2], v[3]});
        break;
      case AnimProperty::Active:
        target->setActive(v[0] >= 0.5f);
        // Activation runs other components' callbacks; one may have restarted us.
        if (restarts != restarts_) return;
        break;
    }
  }
}

// Appends the indices of events in (from, to], or [from, to] when fromInclusive is set. The open
// start keeps an event that sits exactly on a step boundary from firing in both steps.
void Animator::collectEvents(const AnimationClip& c, std::int64_t from, std::int64_t to, bool fromInclusive,
                             std::vector<std::size_t>& out) const {
  for (std::size_t i = 0; i < c.events.size(); ++i) {
    const std::int64_t t = tweenMicros(c.events[i].time);
    if ((fromInclusive ? t >= from : t > from) && t <= to) out.push_back(i);
  }
}

void Animator::advance(float dt) {
  const AnimationClip* c = clip();
  const std::int64_t step = tweenMicros(dt);
  // A step of zero, as on a paused clock, returns before passStart_ is cleared, so events at time
  // 0 still wait for the first real step.
  if (!c || finished_ || step <= 0) return;
  const std::int64_t length = tweenMicros(c->length);
  std::vector<std::size_t> due;
  std::int64_t t = time_ + step;
  // Example: length 1 s, time 0.9 s, step 0.3 s. The loop collects (0.9, 1.0], t becomes 0.2 s,
  // and the last call collects [0, 0.2]. A looping clip of length 0 takes the other branch and
  // finishes, as there is nothing to wrap around.
  if (c->loop && length > 0) {
    bool inclusive = passStart_;
    std::int64_t from = time_;
    for (int pass = 0; t >= length && pass < kMaxPassesPerStep; ++pass) {
      collectEvents(*c, from, length, inclusive, due);  // the rest of this pass
      t -= length;
      from = 0;
      inclusive = true;
    }
    if (t >= length) t %= length;  // gave up firing every pass
    collectEvents(*c, from, t, inclusive, due);
  } else {
    if (t >= length) {
      t = length;
      finished_ = true;
    }
    collectEvents(*c, time_, t, passStart_, due);
  }
  // Stored before posing and events, so that a play() made from either isn't overwritten by this
  // step's time.
  time_ = t;
  passStart_ = false;
  // Events run after the pose is set. Posing (through activation callbacks) or an
  // event may restart, disable or destroy the animator: the rest is then dropped.
  const std::uint64_t restarts = restarts_;
  const Ref<Animator> self(this);
  applyPose();
  for (std::size_t i : due) {
    // The reference is tested first, because the members after it can't be read once the animator
    // is destroyed.
    if (!self || restarts != restarts_ || !isActiveAndEnabled()) return;
    fire(c->events[i]);
  }
}

// Only the first component with the operation is called, and the return below applies after a
// failure too, so a later component isn't tried. When the event has no argument but the operation
// expects one, it gets a default OpArg.
void Animator::fire(const AnimEvent& e) {
  SceneObject& o = object();
  for (std::size_t i = 0; i < o.componentCount(); ++i) {
    Component* comp = o.component(i);
    const OperationInfo* op = comp->type().operation(e.operation);
    if (!op) continue;
    try {
      Runtime* rt = o.runtime();
      const OpArg arg = e.arg.is_null() && op->arg != ArgKind::None
                            ? OpArg{}
                            : parseOpArg(op->arg, e.arg, [rt](const std::string& p) { return rt ? rt->find(p) : nullptr; });
      comp->call(e.operation, arg);
    } catch (const std::exception& ex) {
      log().error("Animator on '" + o.name() + "', state '" + state_ + "': event '" + e.operation + "' failed: " + ex.what());
    }
    return;
  }
  log().error("Animator on '" + o.name() + "', state '" + state_ + "': no component has an operation '" + e.operation + "'");
}

}  // namespace engine
