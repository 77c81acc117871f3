#pragma once
// A call bound in scene data: "on click, call DressUp.DressChange(3) on object X".
// Buttons, animation events and similar triggers hold lists of these. Loading checks
// that the target has the behaviour and the behaviour has the operation with the
// right kind of argument, so a broken binding is a load error, not a silent no-op.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/handle.h"
#include "engine/core/type_info.h"

namespace engine {

struct Binding {
  Ref<SceneObject> target;
  std::string behaviour;   // registered type name, e.g. "DressUp"
  std::string operation;   // e.g. "DressChange"
  OpArg arg;               // matches the operation's argument kind

  // Calls the operation on the target's component of that type. Logs (does not
  // throw) when the target is gone, as a button on a dead object would do nothing.
  void invoke() const;
};

template <>
struct FieldTraits<Binding> {
  static constexpr const char* kind = "binding";
  static constexpr bool reference = true;
  // {"target": "Path/To/Object", "behaviour": "DressUp", "operation": "DressChange", "arg": 3}
  static void set(Binding& m, const nlohmann::json& j, FieldResolver& r);
  static nlohmann::json get(const Binding& m);
  static void remap(Binding& m, const CloneMap& map);
};

}  // namespace engine
