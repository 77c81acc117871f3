#include "engine/core/scene.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, Runtime* runtime)
    : name_(std::move(name)), buildIndex_(buildIndex), runtime_(runtime), root_(std::make_unique<SceneObject>(name_)) {
  root_->setScene(this);
}

Scene::~Scene() = default;

SceneObject* Scene::find(std::string_view pathOrName) const {
  if (SceneObject* o = root_->find(pathOrName)) return o != root_.get() ? o : nullptr;
  if (pathOrName.find('/') != std::string_view::npos) return nullptr;
  auto all = findAllByName(pathOrName);
  return all.size() == 1 ? all.front() : nullptr;
}

SceneObject* Scene::findByName(std::string_view name) const {
  SceneObject* found = nullptr;
  forEachInTree(*root_, [&](SceneObject& o) {
    if (!found && &o != root_.get() && o.name() == name) found = &o;
  });
  return found;
}

std::vector<SceneObject*> Scene::findAllByName(std::string_view name) const {
  std::vector<SceneObject*> out;
  forEachInTree(*root_, [&](SceneObject& o) {
    if (&o != root_.get() && o.name() == name) out.push_back(&o);
  });
  return out;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  forEachInTree(*root_, [&](SceneObject& o) {
    if (&o != root_.get() && o.tag() == tag) out.push_back(&o);
  });
  return out;
}

void Scene::goLive() {
  if (live_) return;
  live_ = true;
  // Per object, in tree order: each component gets awake() then onEnable(). The
  // order is taken before any callback runs, because an awake() may move its own
  // object out of this scene (keepOnLoad), which would shift the walk past the next
  // sibling and leave that sibling without its lifecycle calls.
  std::vector<Ref<SceneObject>> order;
  forEachInTree(*root_, [&order](SceneObject& o) { order.emplace_back(&o); });
  for (const Ref<SceneObject>& ref : order)
    if (SceneObject* o = ref.get(); o && o->activeInHierarchy()) o->refreshComponents();
}

}  // namespace engine
