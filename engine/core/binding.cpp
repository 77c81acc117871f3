/*
 * Reads a bound call from scene JSON, writes it back and fires it. set() checks target, behaviour,
 * operation and argument while loading, yet invoke() looks up the type and component again on each
 * call, since the target may be gone by then. get() writes objects as paths, the form set()
 * resolves, and remap() redirects the references through a clone map.
 */
#include "engine/core/binding.h"

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"

namespace engine {

// A missing target or component is logged and ends the call, but a FieldError thrown by call()
// reaches the caller.
void Binding::invoke() const {
  SceneObject* o = target.get();
  if (!o) {
    log().warning("binding " + behaviour + "." + operation + " has no live target");
    return;
  }
  const TypeInfo* type = TypeRegistry::instance().find(behaviour);
  Component* c = type ? o->component(*type) : nullptr;
  if (!c) {
    log().error("binding target '" + o->path() + "' has no " + behaviour);
    return;
  }
  c->call(operation, arg);
}

void FieldTraits<Binding>::set(Binding& m, const nlohmann::json& j, FieldResolver& r) {
  if (!j.is_object()) detail::throwFieldType("a binding {target, behaviour, operation, arg}", j);
  for (const char* key : {"target", "behaviour", "operation"})
    if (!j.contains(key) || !j[key].is_string()) throw FieldError(std::string("binding needs a text '") + key + "'");
  // Filled as a local and moved into m at the very end, so a failed check leaves m unchanged.
  Binding b;
  const std::string path = j["target"].get<std::string>();
  SceneObject* target = r.object(path);
  b.target = Ref<SceneObject>(target);
  b.behaviour = j["behaviour"].get<std::string>();
  b.operation = j["operation"].get<std::string>();
  const TypeInfo* type = TypeRegistry::instance().find(b.behaviour);
  if (!type) throw FieldError("unknown behaviour '" + b.behaviour + "'");
  if (!target->component(*type)) throw FieldError("object '" + path + "' has no " + b.behaviour);
  const OperationInfo* op = type->operation(b.operation);
  if (!op) throw FieldError("behaviour '" + b.behaviour + "' has no operation '" + b.operation + "'");
  if (op->args.size() > 1)
    throw FieldError("operation '" + b.operation + "' takes " + std::to_string(op->args.size()) +
                     " arguments; a binding passes at most one");
  // An explicit null counts as no argument here.
  if (op->arg == ArgKind::None) {
    if (j.contains("arg") && !j["arg"].is_null())
      throw FieldError("operation '" + b.operation + "' takes no argument");
  } else {
    if (!j.contains("arg")) throw FieldError("operation '" + b.operation + "' takes " + argKindName(op->arg));
    try {
      b.arg = parseOpArg(op->arg, j["arg"], [&](const std::string& p) { return r.object(p); });
    } catch (const FieldError& e) {
      // Adds the operation's name, which parseOpArg() is not given.
      throw FieldError("operation '" + b.operation + "': " + e.what());
    }
  }
  m = std::move(b);
}

nlohmann::json FieldTraits<Binding>::get(const Binding& m) {
  nlohmann::json j{{"target", m.target ? m.target->path() : std::string()}, {"behaviour", m.behaviour}, {"operation", m.operation}};
  std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        // An empty argument writes no "arg" key at all, which set() accepts for operations that
        // take none.
        if constexpr (std::is_same_v<V, SceneObject*>) j["arg"] = v ? v->path() : std::string();
        else if constexpr (!std::is_same_v<V, std::monostate>) j["arg"] = v;
      },
      m.arg);
  return j;
}

void FieldTraits<Binding>::remap(Binding& m, const CloneMap& map) {
  // A handle that is not in the map is left alone, so the binding keeps pointing at the same
  // object.
  if (auto it = map.find(m.target.handle()); it != map.end()) m.target = Ref<SceneObject>(dynamic_cast<SceneObject*>(it->second));
  // The argument is a raw pointer, not a Ref, so its object must still be alive when its handle is
  // read.
  if (auto* o = std::get_if<SceneObject*>(&m.arg); o && *o)
    if (auto it = map.find((*o)->handle()); it != map.end()) *o = dynamic_cast<SceneObject*>(it->second);
}

}  // namespace engine
