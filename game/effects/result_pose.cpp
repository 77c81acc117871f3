/*
 * Acts out a win or a loss by moving a slot, computing each pose from a stored rest transform and
 * an elapsed time. Awake stores the rest transform, enabling picks the outcome and restarts the
 * time, and each update advances the time and poses again. No pose builds on the previous one, so
 * rounding errors do not pile up in the transform.
 */
#include "game/effects/result_pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "game/level/dress_up.h"

namespace game {

DRESSUP_COMPONENT(ResultPose, "ResultPose")

void ResultPose::describe(engine::TypeBuilder<ResultPose>& t) {
  t.field("feet", &ResultPose::feet)
      .field("hopHeight", &ResultPose::hopHeight)
      .field("hopBeat", &ResultPose::hopBeat)
      .field("winTilt", &ResultPose::winTilt)
      .field("lossLean", &ResultPose::lossLean)
      .field("lossSink", &ResultPose::lossSink)
      .field("swayPeriod", &ResultPose::swayPeriod)
      .field("motion", &ResultPose::motion);
}

void ResultPose::awake() {
  restPosition_ = object().localPosition();
  restScale_ = object().localScale();
  restAngle_ = object().localEulerAngles().z;
}

void ResultPose::onEnable() {
  const DressUp* level = DressUp::current();
  won_ = !level || !level->isMultiplayer() || level->winingtrue;
  time_ = 0;
  pose();
}

void ResultPose::update() { advance(runtime().clock().deltaTime()); }

void ResultPose::advance(float dt) {
  // Written as a negation so that a NaN step is dropped along with zero and negative ones.
  if (!(dt > 0)) return;
  // Wrapping keeps the float small enough to add short frames to. With the defaults it wraps at
  // 1000 * 0.7 * 4 = 2800 s, or 4000 whole hops, so hop phase and tilt side carry on.
  time_ = std::fmod(time_ + dt, 1000.0f * std::max(0.1f, hopBeat) * std::max(0.1f, swayPeriod));
  pose();
}

void ResultPose::pose() {
  constexpr float kPi = std::numbers::pi_v<float>;
  const float amount = std::clamp(motion, 0.0f, 1.0f);
  float lift = 0, degrees = 0, stretchX = 1, stretchY = 1;
  if (won_) {
    const float beat = std::max(0.1f, hopBeat);
    const float phase = std::fmod(time_, beat) / beat;    // 0..1 through one hop
    const int hop = static_cast<int>(time_ / beat);
    lift = hopHeight * std::sin(phase * kPi);            // up and down again
    degrees = winTilt * (hop % 2 ? -1.0f : 1.0f) * std::sin(phase * kPi);
    // Falls from 1 to 0 over the first 15% of a hop: at phase 0.075 it is 0.5, so stretchY is 0.98
    // and stretchX 1.015.
    const float landing = std::max(0.0f, 1 - phase / 0.15f);  // the moment after touching down
    stretchY = 1 - 0.04f * landing;
    stretchX = 1 + 0.03f * landing;
  } else {
    const float settle = std::min(1.0f, time_ / 0.6f);   // she sinks into it, then sways
    const float sway = swayPeriod > 0 ? std::sin(2 * kPi * time_ / swayPeriod) : 0;
    degrees = -lossLean * settle + 1.0f * sway * settle;
    stretchY = 1 - lossSink * settle;
  }
  lift *= amount;
  degrees *= amount;
  stretchX = 1 + (stretchX - 1) * amount;
  stretchY = 1 + (stretchY - 1) * amount;

  // Scale and turn about the feet, then lift.
  const engine::Vec3 scale{restScale_.x * stretchX, restScale_.y * stretchY, restScale_.z};
  const float rad = degrees * kPi / 180;
  const float c = std::cos(rad), s = std::sin(rad);
  const float px = feet.x * scale.x, py = feet.y * scale.y;
  const float fx = feet.x * restScale_.x, fy = feet.y * restScale_.y;  // where the feet stand at rest
  engine::SceneObject& self = object();
  self.setLocalScale(scale);
  self.setLocalEulerAngles({0, 0, restAngle_ + degrees});
  // Cancels the shift that scaling and turning give the feet. With unit rest scale, no turn and
  // stretchY 0.97, feet at y -360 would land at -349.2, so the slot drops by 10.8.
  self.setLocalPosition({restPosition_.x + fx - (c * px - s * py), restPosition_.y + fy - (s * px + c * py) + lift,
                         restPosition_.z});
}

}  // namespace game
