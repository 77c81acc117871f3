#pragma once
// Path tweens: tweens described by a small set of named arguments, as animation
// data writes them:
//
//   path_tween::moveTo(card, PathArgs{{"y", 300}, {"time", 0.5f}, {"easetype", "easeOutBack"},
//                                     {"looptype", "pingPong"}});
//
// Keys (letter case ignored): "x","y","z" (one axis each), "position" (moveTo),
// "scale" (scaleTo), "rotation" (rotateTo) or "position" for any of them (a whole
// vector; single axes override it), "path" (name of a TweenPath, moveTo only),
// "time" (seconds, default 1), "speed" (units or degrees per second; when given the
// duration is distance / speed), "easetype" (an easing name, default linear),
// "looptype" ("none", "loop", "pingPong"), "islocal" (bool), "delay" (seconds).
//
// Rules:
//  - moveTo works in world coordinates unless "islocal" is true; scaleTo works on
//    localScale and rotateTo on localEulerAngles (degrees, no wrap-around: 0 to 360
//    is a full turn).
//  - Only the named axes change; the others keep their value at the start.
//  - The start value is read when the tween starts, after its delay.
//  - "path": the object moves from where it is through the nodes' positions in
//    order, on straight segments at an even pace (world positions; with "islocal"
//    the nodes' local positions are used as the object's local positions).
//  - "loop" restarts from the start value without end; "pingPong" goes to the
//    target and back to the start without end (easing runs backwards on the way
//    back). A looping tween of zero duration completes once instead.
//  - Starting a tween of the same kind on an object that has one running replaces
//    it (again when the new one starts, after its delay). Tweens die with their
//    object. Advanced by the PathTweens system on scaled time.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/tween/easing.h"
#include "engine/tween/path_args.h"
#include "engine/tween/tween_list.h"

namespace engine {

class SceneObject;

class PathTweens final : public System {
 public:
  enum class Kind { Move, Scale, Rotate };
  enum class Loop { None, Loop, PingPong };

  void lateUpdate(Runtime& runtime) override;
  void step(float dt);  // dt in scaled seconds
  void stepMicros(std::int64_t dt);

  // Logs a warning for unknown keys or values of the wrong type and ignores them.
  void start(Kind kind, SceneObject& object, const PathArgs& args);
  void stop(SceneObject& object);
  void pause(SceneObject& object);
  void resume(SceneObject& object);
  std::size_t count() const { return list_.liveCount(); }

  // The system of the object's runtime, or nullptr (logged) when not installed.
  static PathTweens* of(const SceneObject& object);

 private:
  struct Tween {
    std::uint64_t id = 0;
    bool dead = false;
    Kind kind = Kind::Move;
    Handle target;
    bool started = false, paused = false, local = false, forward = true, instant = false;
    Ease ease = Ease::Linear;
    Loop loop = Loop::None;
    float time = 1, speed = 0;                  // as given
    std::int64_t delay = 0, clock = 0, duration = 0;  // microseconds (see tween_time.h)
    std::optional<Vec3> whole;            // "position" / "scale" / "rotation"
    std::optional<float> axis[3];         // "x", "y", "z"
    std::string pathName;
    std::vector<Vec3> points;             // path: start, then the nodes
    std::vector<float> distances;         // path: distance from the start to each point
    Vec3 from, to;
  };

  void advance(Tween& t, std::int64_t dt);
  bool begin(Tween& t, SceneObject& o);  // false: the tween cannot run (logged)
  Vec3 valueAt(const Tween& t, float k) const;
  static Vec3 read(const Tween& t, const SceneObject& o);
  static void write(const Tween& t, SceneObject& o, Vec3 v);

  TweenList<Tween> list_;
};

namespace path_tween {
void moveTo(SceneObject& object, const PathArgs& args);
void scaleTo(SceneObject& object, const PathArgs& args);
void rotateTo(SceneObject& object, const PathArgs& args);
void stop(SceneObject& object);    // every path tween of the object, where it is
void pause(SceneObject& object);
void resume(SceneObject& object);
}  // namespace path_tween

}  // namespace engine
