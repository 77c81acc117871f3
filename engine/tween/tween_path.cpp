/*
 * Finds a path component by name, ignoring letter case, with the active scene searched before the
 * persistent one.
 */
#include "engine/tween/tween_path.h"

#include <cctype>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {

DRESSUP_COMPONENT(TweenPath, "TweenPath")

namespace {

bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

TweenPath* findIn(SceneObject& root, std::string_view name) {
  TweenPath* found = nullptr;
  forEachInTree(root, [&](SceneObject& o) {
    // The callback cannot cut the walk short, so once a path is found the remaining objects are
    // passed over and the first match stands.
    if (found) return;
    for (std::size_t i = 0; i < o.componentCount(); ++i)
      if (auto* p = dynamic_cast<TweenPath*>(o.component(i)); p && sameLetters(p->pathName, name)) {
        found = p;
        return;
      }
  });
  return found;
}

}  // namespace

TweenPath* TweenPath::find(Runtime& runtime, std::string_view name) {
  // Without an active scene the search goes straight to the persistent one.
  if (Scene* s = runtime.activeScene())
    if (TweenPath* p = findIn(s->root(), name)) return p;
  return findIn(runtime.persistentScene().root(), name);
}

}  // namespace engine
