#pragma once
// ResultPose: the model's pose on a result panel. The panel's clone of her has its
// animators switched off, so the pose moves the slot that holds the clone: on a win
// she hops for joy with a tilt to each side and a squash on landing; on a loss she
// sinks a little and leans, swaying slowly, feet on the stage. The result is read
// when the slot is shown: a free-mode result panel only opens on a win, a challenge
// result follows the level's `winingtrue`. Motion pivots on `feet` (the clone's feet
// in the slot's coordinates); `motion` scales it (0: she stands still).
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class ResultPose : public engine::Behaviour {
 public:
  engine::Vec3 feet{0, -360, 0};
  float hopHeight = 40;   // slot units
  float hopBeat = 0.7f;   // seconds a hop takes
  float winTilt = 4;      // degrees to each side
  float lossLean = 3;     // degrees
  float lossSink = 0.03f; // share of her height she sinks by
  float swayPeriod = 4;   // seconds of the loser's slow sway
  float motion = 1;

  static void describe(engine::TypeBuilder<ResultPose>& t);
  void awake() override;
  void onEnable() override;
  void update() override;
  void advance(float dt);

  bool won() const { return won_; }

 private:
  void pose();

  engine::Vec3 restPosition_, restScale_{1, 1, 1};
  float restAngle_ = 0;
  bool won_ = true;
  float time_ = 0;
};

}  // namespace game
