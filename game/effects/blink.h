#pragma once
// Blinking: a loop that turns its object's colour fully transparent white, waits a
// random 0..1 s (kept in `time`), turns it opaque white, waits another random
// 0..1 s, then starts the next loop. Blink2 blinks its Image and starts a loop when
// the scene starts and again every time it is enabled (so the first activation
// runs two loops side by side); BlinkEffect blinks its SpriteRenderer and starts
// one loop when the scene starts. Loops end when the object is deactivated.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class Blink2 : public engine::Behaviour {
 public:
  float time = 0;
  static void describe(engine::TypeBuilder<Blink2>& t);
  void onEnable() override;
  void start() override;

 private:
  engine::Routine blink();
};

class BlinkEffect : public engine::Behaviour {
 public:
  float time = 0;
  static void describe(engine::TypeBuilder<BlinkEffect>& t);
  void start() override;

 private:
  engine::Routine blink();
};

}  // namespace game
