#pragma once
// The star bar: a small collecting game. Tapping a star button (tag "stars") or
// the flying star (tag "flying_star") sends a sparkling copy of it to the bar;
// each arrival lights the next of the six slots. The sixth switches the star
// buttons and the "star_bar" button off, plays "star_submit" and empties the count
// again. The count is one value for every star of every screen, for as long as the
// game runs (it is not stored).
//
// The star buttons come back 0.5 s after a tap, after the arrival of that tap's
// star: so after a full bar they can be tapped again, starting a new bar.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class SceneObject;
}

namespace game {

class star_gotopos : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;

  ObjectRef posx;                 // where collected stars fly to (the bar)
  ObjectRef pos;                  // parent of new collect effects
  std::vector<ObjectRef> stars;   // the bar slots 0..5; a slot lights at scale (1, 1, 0)
  std::vector<ObjectRef> star;    // every object tagged "stars", looked up every frame
  ObjectRef effect;               // the collect-effect template, with a particle system
  ObjectRef tempObject;           // the collect effect spawned last
  bool chk = false;               // the flying star was collected and waits to fly again
  static inline thread_local int counter = -1;           // the last lit slot; -1 = empty

  static constexpr int kSlots = 6;

  static void describe(engine::TypeBuilder<star_gotopos>& t);
  void start() override;
  void update() override;

  void star_press();
  void flyingstar_press();
  void counterzero() { counter = -1; }

 private:
  // Reached only through calls scheduled by name.
  void enable();
  void stop();
  void stop_p();
  void w8fornewstar();

  void setStarButtons(bool on);
  void spawnEffect();
  void playSound(const char* objectName);
  void sendOffScreen(engine::SceneObject& flyingStar);
};

class flying_star : public engine::Behaviour {
 public:
  static void describe(engine::TypeBuilder<flying_star>& t);
  void start() override;
  void startFlight() { startRoutine(strt()); }
  void stop();

 private:
  engine::Routine strt();
};

}  // namespace game
