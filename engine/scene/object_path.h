#pragma once
// Object paths in scene data:
//   "Canvas/Panel/Btn"  from the scene root
//   "./A/B"  "."        below / at the object holding the field
//   "../A"   ".."       from its parent (".." may repeat: "../../A")
//   "~/A/B"  "~"        below / at the root of the nearest enclosing template instance
#include <string_view>

namespace engine {

class SceneObject;

// nullptr when nothing is there, or for "~" with no template root.
SceneObject* resolveObjectPath(SceneObject& from, std::string_view path, SceneObject* templateRoot);

}  // namespace engine
