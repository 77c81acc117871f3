#pragma once
// A loaded scene: a name, a build index and a root whose children are the scene's
// top-level objects. The root itself never appears in paths.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"

namespace engine {

class Runtime;

class Scene {
 public:
  Scene(std::string name, int buildIndex, Runtime* runtime);
  ~Scene();
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Runtime* runtime() const { return runtime_; }
  SceneObject& root() { return *root_; }
  const SceneObject& root() const { return *root_; }
  bool live() const { return live_; }

  // Path from the root ("Canvas/Panel") or, when that fails, a unique object name.
  SceneObject* find(std::string_view pathOrName) const;
  SceneObject* findByName(std::string_view name) const;  // first in tree order
  std::vector<SceneObject*> findAllByName(std::string_view name) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;

  // Delivers awake/onEnable to every active object (tree order, parents first).
  void goLive();

 private:
  std::string name_;
  int buildIndex_;
  Runtime* runtime_;
  std::unique_ptr<SceneObject> root_;
  bool live_ = false;
};

// Visits every object of a subtree in tree order (parents before children).
template <class F>
void forEachInTree(SceneObject& o, F&& f) {
  f(o);
  for (std::size_t i = 0; i < o.childCount(); ++i) forEachInTree(*o.child(i), f);
}

}  // namespace engine
