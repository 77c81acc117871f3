#pragma once
// Value tweens: move, scale, fill, colour or any float from its current value to a
// target over a duration, on scaled game time, advanced by the `Tweens` system in
// the late phase of every frame (install it once with installTweens()).
//
//   tween::scale(card, {1.2f, 1.2f, 1}, 0.3f).ease(Ease::OutBack).onComplete([&] { ... });
//
// Rules:
//  - The start value is read when the tween starts, i.e. at its first step after
//    its delay; until then the property is left alone.
//  - A tween dies with its target object (and with its owner component, if one is
//    set), including when the object is only queued for destruction. Its completion
//    callback then never runs.
//  - Tweens are independent: a new tween on a property that another tween is
//    already animating does not stop it. Both write every step, the newer one last,
//    so the newer one shows while both run; each completes on its own time and its
//    completion runs. Only an explicit cancel (TweenRef::cancel, cancelAll) or the
//    death of the target or owner drops a completion.
//  - Zero (or negative) duration: the tween completes at its next step, after its
//    delay, even while the time scale is 0.
//  - Callbacks may start, cancel and destroy freely: tweens made during a pass
//    first step in the next frame.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/runtime.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_list.h"

namespace engine {

class Component;
class SceneObject;
class UiImage;
class Tweens;

// Adds the Tweens and PathTweens systems to the runtime unless already there.
// Call at start-up: systems must not be added while the runtime walks them.
void installTweens(Runtime& runtime);

// A handle to one tween. Stays safe to use after the tween (or the runtime) is
// gone: setters then do nothing and active() is false.
class TweenRef {
 public:
  TweenRef() = default;
  TweenRef& ease(Ease e);
  TweenRef& delay(float seconds);  // only before the tween started
  TweenRef& onComplete(std::function<void()> callback);
  TweenRef& owner(const Component& owner);
  void cancel();  // stops it where it is; no callback
  bool active() const;
  std::uint64_t id() const { return id_; }

 private:
  friend class Tweens;
  TweenRef(Handle system, std::uint64_t id) : system_(system), id_(id) {}
  Tweens* system() const;
  Handle system_;
  std::uint64_t id_ = 0;
};

// The vector fields of a scene object a tween step can set directly.
enum class ObjectVector : std::uint8_t { None, LocalPosition, LocalScale };

// Up to four float channels (x,y,z of a vector, r,g,b,a of a colour, or one value).
using TweenChannels = std::array<float, 4>;

// What a tween animates: how to read and write a property of its target entity.
struct TweenProperty {
  TweenChannels (*read)(Entity& target);
  void (*write)(Entity& target, const TweenChannels& value);  // stores the value; must not throw
  // The object whose destruction ends the tween; nullptr when the target is that object.
  SceneObject& (*objectOf)(Entity& target);
  // Set when the value is a plain vector field of the target object (its local
  // position or scale): a step then calls its setter directly instead of write.
  ObjectVector objectVector = ObjectVector::None;
};

class Tweens final : public System, public Entity {
 public:
  void lateUpdate(Runtime& runtime) override;
  void step(float dt);  // one pass over all tweens, dt in scaled seconds
  void stepMicros(std::int64_t dt);  // dt in microseconds; a negative one counts as 0

  TweenRef start(const TweenProperty& property, Entity& target, TweenChannels to, float seconds);
  TweenRef startValue(SceneObject& owner, float from, float to, float seconds, std::function<void(float)> onUpdate);
  // Every tween whose target is the object or one of its components (no callbacks).
  void cancelAll(SceneObject& object);
  std::size_t count() const { return list_.liveCount(); }

  // The system of the object's runtime; logs an error and gives nullptr when the
  // object is outside a runtime or the tweens were never installed.
  static Tweens* of(const SceneObject& object);

 private:
  friend class TweenRef;
  static constexpr std::uint32_t kNoCallbacks = ~std::uint32_t{0};
  // What every step reads and writes, kept trivially copyable so that sweeping
  // finished tweens out of the list is a plain block move. The callbacks live
  // apart, in callbacks_, for the tweens that have any.
  struct Tween {
    std::uint64_t id = 0;
    const TweenProperty* property = nullptr;  // nullptr: a value tween calling onUpdate
    // Copied from the property, so a step reads them without going to it.
    SceneObject& (*objectOf)(Entity& target) = nullptr;
    ObjectVector objectVector = ObjectVector::None;
    Handle target;
    Handle owner;
    // Whole microseconds, as the clock counts, so a 1 s tween ends on exactly the 60th frame.
    std::int64_t duration = 0, delay = 0, elapsed = 0;
    double reciprocal = 0;  // 1 / duration
    TweenChannels from{}, to{};
    std::uint32_t callbacks = kNoCallbacks;  // index into callbacks_
    EaseCurve curve = easeCurve(Ease::Linear);  // picked once, when the ease is set
    bool dead = false;
    bool started = false;
  };
  static_assert(std::is_trivially_copyable_v<Tween>);
  struct Callbacks {
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
  };

  // The last owner a pass looked up and whether it was alive: most tweens of a
  // pass share a few owners. Forgotten whenever a callback has run (it may have
  // destroyed anything).
  struct OwnerSeen {
    Handle owner;  // none: a tween without an owner
    bool alive = true;
  };

  TweenRef add(Tween& t, float seconds);
  void advance(Tween& t, std::int64_t dt, OwnerSeen& seen);
  // nullptr once the target or owner is gone or going.
  Entity* liveTarget(const Tween& t, OwnerSeen& seen) const;
  Entity* liveTarget(const Tween& t) const {
    OwnerSeen fresh;
    return liveTarget(t, fresh);
  }
  static bool ownerAlive(Handle owner);
  void begin(Tween& t, Entity& target);
  void release(Tween& t);  // marks it dead; its callbacks go when the list is swept
  void reportValue(Tween& t, float value);  // a value tween's onUpdate
  void complete(Tween& t);                  // at progress 1: release, then onComplete
  Callbacks& callbacksOf(Tween& t);  // gives the tween a slot on first use
  void freeCallbacks(const Tween& t);

  TweenList<Tween> list_;
  // A deque, so a callback that starts tweens (and so adds slots) never moves the
  // callback that is running. Slots are freed only when their tween is swept out
  // of the list, after every callback of the pass has returned.
  std::deque<Callbacks> callbacks_;
  std::vector<std::uint32_t> freeSlots_;
  // Ids of tweens that may still be in their delay (started or dead ones are
  // dropped at the next step), so the start pass does not walk the whole list.
  std::vector<std::uint64_t> unstarted_;
};

namespace tween {
TweenRef move(SceneObject& object, Vec3 worldTo, float seconds);
TweenRef moveLocal(SceneObject& object, Vec3 to, float seconds);
TweenRef scale(SceneObject& object, Vec3 localScaleTo, float seconds);
TweenRef fill(UiImage& image, float to, float seconds);
TweenRef color(UiImage& image, Color to, float seconds);
// Calls onUpdate with the eased value every step; ends with `owner`.
TweenRef value(SceneObject& owner, float from, float to, float seconds, std::function<void(float)> onUpdate);
void cancelAll(SceneObject& object);
}  // namespace tween

}  // namespace engine
