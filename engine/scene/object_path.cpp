#include "engine/scene/object_path.h"

#include "engine/core/scene_object.h"

namespace engine {

SceneObject* resolveObjectPath(SceneObject& from, std::string_view path, SceneObject* templateRoot) {
  if (path.empty()) return nullptr;
  SceneObject* cur = &from;
  std::string_view rest = path;
  if (path.front() == '~') {
    if (!templateRoot) return nullptr;
    cur = templateRoot;
    rest = path.substr(1);
    if (!rest.empty() && rest.front() != '/') return nullptr;  // "~x" is not a path
    if (!rest.empty()) rest.remove_prefix(1);
  } else if (!(path == "." || path == ".." || path.starts_with("./") || path.starts_with("../"))) {
    while (cur->parent()) cur = cur->parent();  // the scene root
  }
  while (!rest.empty()) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (part == ".") continue;
    if (part.empty()) return nullptr;
    cur = part == ".." ? cur->parent() : cur->findChild(part);
    if (!cur) return nullptr;
  }
  // The scene root holds the top-level objects but is not an object of the scene.
  return cur->parent() ? cur : nullptr;
}

}  // namespace engine
