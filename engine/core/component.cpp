/*
 * Moves a component through its lifecycle and forwards its timed work to the runtime.
 * refreshLifecycle() compares what has been delivered with the current state and calls only the
 * hooks that are due; deliverDestroy() makes the last round. Routines and delayed calls are filed
 * under the component's handle, so using them needs an object in a running scene.
 */
#include "engine/core/component.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

// The copy has a null object_, so it must be given an object before runtime() or a setEnabled()
// that changes the value.
Component::Component(const Component& other) : Entity(other), type_(other.type_), enabled_(other.enabled_) {}

Runtime& Component::runtime() const {
  Runtime* rt = object_->runtime();
  if (!rt) throw std::logic_error("component '" + (type_ ? type_->name : std::string("?")) + "' on '" + object_->name() +
                                  "' is not in a running scene");
  return *rt;
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  refreshLifecycle();
}

void Component::refreshLifecycle() {
  SceneObject& o = *object_;
  if (destroyed_ || !o.live()) return;
  if (o.activeInHierarchy() && !awoken_) {
    // Set before the hook runs, because awake() may call setEnabled() and re-enter this method;
    // awake() must not run twice.
    awoken_ = true;
    awake();
  }
  // Decided after awake(): it may have switched the object or component off.
  const bool want = !destroyed_ && o.activeInHierarchy() && enabled_;
  // If awake() enabled a disabled component, the nested refresh has already delivered onEnable()
  // and the flag stops a second one here.
  if (want && !enabledDelivered_) {
    enabledDelivered_ = true;
    runtime().componentEnabled(*this);
    onEnable();
  } else if (!want && enabledDelivered_) {
    enabledDelivered_ = false;
    runtime().componentDisabled(*this);
    onDisable();
  }
  if (!o.activeInHierarchy()) runtime().routines().stopAll(handle());
}

void Component::deliverDestroy() {
  if (destroyed_ || !object_->runtime()) return;
  if (enabledDelivered_) {
    enabledDelivered_ = false;
    runtime().componentDisabled(*this);
    onDisable();
  }
  // From here refreshLifecycle() returns early, so onDestroy() cannot bring the component back to
  // life.
  destroyed_ = true;
  if (awoken_) onDestroy();
  // Cleared after onDestroy(), so whatever that hook started or scheduled ends as well.
  runtime().routines().stopAll(handle());
  runtime().invoker().cancel(handle(), {});
}

RoutineId Component::startRoutine(Routine routine) { return runtime().routines().start(handle(), std::move(routine)); }
void Component::stopRoutine(RoutineId id) { runtime().routines().stop(id); }
void Component::stopAllRoutines() { runtime().routines().stopAll(handle()); }

void Component::invoke(std::string_view operation, float delaySeconds) {
  const OperationInfo* op = type_->operation(operation);
  // Checked when scheduling, so the caller gets the error; at run time the invoker would only log
  // it.
  if (!op) throw FieldError("type '" + type_->name + "' has no operation '" + std::string(operation) + "'");
  if (op->arg != ArgKind::None)
    throw FieldError("operation '" + std::string(operation) + "' of '" + type_->name + "' takes an argument; delayed calls take none");
  runtime().invoker().schedule(handle(), std::string(operation), delaySeconds);
}

void Component::cancelInvoke(std::string_view operation) { runtime().invoker().cancel(handle(), operation); }
bool Component::isInvoking(std::string_view operation) const { return runtime().invoker().pending(handle(), operation); }

void Component::call(std::string_view operation, const OpArg& arg) {
  const OperationInfo* op = type_->operation(operation);
  if (!op) throw FieldError("type '" + type_->name + "' has no operation '" + std::string(operation) + "'");
  // Kinds must match exactly: an int is not converted for a Float operation. An operation without
  // an argument ignores this check.
  const bool argMatches = (op->arg == ArgKind::None) || (op->arg == ArgKind::Int && std::holds_alternative<int>(arg)) ||
                          (op->arg == ArgKind::Float && std::holds_alternative<float>(arg)) ||
                          (op->arg == ArgKind::String && std::holds_alternative<std::string>(arg)) ||
                          (op->arg == ArgKind::Bool && std::holds_alternative<bool>(arg)) ||
                          (op->arg == ArgKind::Object && std::holds_alternative<SceneObject*>(arg));
  if (!argMatches)
    throw FieldError("operation '" + std::string(operation) + "' of '" + type_->name + "' takes " + argKindName(op->arg));
  op->call(*this, arg);
}

}  // namespace engine
