#pragma once
// Components and behaviours: what attaches to a scene object.
//
// Lifecycle (the runtime calls these; every call happens on the main thread):
//  - awake():     once, the first time the object is active in the hierarchy while its
//                 scene is live (even if the component itself is disabled).
//  - onEnable():  each time the component becomes active and enabled.
//  - start():     once, before the component's first update(). It runs in the start
//                 phase of the frame after the component was first enabled: when a
//                 scene loads, every awake() and onEnable() of that scene runs before
//                 any start(). A component enabled in the middle of a frame gets
//                 awake() and onEnable() at once, start() in the next frame's start
//                 phase and its first update() right after it, in that same frame.
//  - update():    every frame while active and enabled, after start().
//  - onDisable(): each time it stops being active and enabled (also before destruction).
//  - onDestroy(): once, when its object is destroyed, if awake() ever ran.
//  - onAppPause(bool), pointer and trigger callbacks: when they happen.
// Deactivating the object ends the component's routines; disabling only the
// component does not (it only stops update()). Delayed calls end with the object.
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_info.h"

namespace engine {

class SceneObject;
class Runtime;
class Collider2D;

struct PointerEvent {
  Vec2 screen;  // window or touch position in canvas coordinates (1080x1920, origin centre, y up)
  int pointerId = 0;
};

class Component : public Entity {
 public:
  Component() = default;
  Component(const Component& other);             // copies settings, not lifecycle state
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  SceneObject& object() const { return *object_; }
  Runtime& runtime() const;
  const TypeInfo& type() const { return *type_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enabledDelivered_; }
  bool started() const { return started_; }

  // Timed routines owned by this component (see routine.h).
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  // Calls the named no-argument operation of this component's type after
  // `delaySeconds` of scaled time. Several calls of the same name each run.
  // Not ended by stopAllRoutines(); ended when the object is destroyed.
  void invoke(std::string_view operation, float delaySeconds);
  void cancelInvoke(std::string_view operation = {});  // empty = every pending call
  bool isInvoking(std::string_view operation) const;

  // Calls a named operation now (as a button or script would). Throws FieldError
  // for an unknown name or a wrong argument kind.
  void call(std::string_view operation, const OpArg& arg = {});

  // Lifecycle hooks; public so the runtime can detect which types update.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onAppPause(bool /*paused*/) {}
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerDrag(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  virtual void onTriggerEnter(Collider2D& /*other*/) {}

 private:
  friend class SceneObject;
  friend class Runtime;
  void refreshLifecycle();  // delivers awake/onEnable/onDisable to match the current state
  void deliverDestroy();

  SceneObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledDelivered_ = false;
  bool started_ = false;
  bool destroyed_ = false;
  bool startQueued_ = false;
  std::size_t updateSlot_ = SIZE_MAX;
};

// Behaviours are components with game logic; the distinction is for readers.
using Behaviour = Component;

}  // namespace engine
