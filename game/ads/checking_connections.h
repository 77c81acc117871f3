#pragma once
// CheckingConnections: covers the game with a no-connection overlay (`obj`) and stops
// play while the device is offline. Once enabled it keeps its object across scene
// loads and checks the connection every second, the first time one second after
// enabling:
//   online:  overlay hidden; master volume 1 if the game's sound is on;
//   offline: overlay shown; master volume 0 if the game's sound is off.
// The time scale is shared with the pop-ups and the consent form, whose pauses it
// must not undo: on going offline the check remembers the scale and sets 0; on
// coming back it puts the remembered scale back, and only if nobody has written the
// scale since its own 0. Online it leaves the scale alone.
// The check runs on real time, so it goes on while it has stopped play and hides
// the overlay within a second of the connection coming back.
//
// Only one lives at a time: a later one (a scene carrying it entered again) destroys
// its own object, so overlays and checks do not pile up.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"

namespace game {

class CheckingConnections : public engine::Behaviour {
 public:
  static constexpr float kCheckEvery = 1.0f;

  engine::Ref<engine::SceneObject> obj;  // the no-connection overlay

  static void describe(engine::TypeBuilder<CheckingConnections>& t);
  static CheckingConnections* live();

  void onEnable() override;
  void onDestroy() override;
  void check();

 private:
  engine::Routine checkEverySecond();
  void pausePlay();
  void resumePlay();
  bool duplicate_ = false;
  bool pausedPlay_ = false;           // its own 0 is (or was last) the time scale
  float scaleBefore_ = 1;             // the scale it replaced with 0
  std::uint64_t ownZeroWrite_ = 0;    // the clock's write count right after that 0
  engine::RoutineId routine_ = 0;
};

}  // namespace game
