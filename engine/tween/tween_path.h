#pragma once
// A named path for path tweens: an ordered list of node objects whose positions
// the moving object visits. Scene data:
//   {"type": "TweenPath", "pathName": "CardIn", "nodes": ["Path/N1", "Path/N2"]}
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Runtime;

class TweenPath : public Component {
 public:
  std::string pathName;
  std::vector<Ref<SceneObject>> nodes;

  static void describe(TypeBuilder<TweenPath>& t) { t.field("pathName", &TweenPath::pathName).field("nodes", &TweenPath::nodes); }

  // The first path of that name (letter case ignored) in the active scene, then among
  // objects kept on load; inactive holders count too. nullptr when there is none.
  static TweenPath* find(Runtime& runtime, std::string_view name);
};

}  // namespace engine
