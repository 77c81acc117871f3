/*
 * Keeps a tree of scene objects consistent while it is edited, and converts points between local
 * and world space through the parent chain. Edits to activation, children and components update
 * the tree's state and mark it for the draw list first, then let components react, so a callback
 * sees its own object's new state. Components are told only while the scene is live. Destruction
 * is just requested here and handed to the runtime's queue.
 */
#include "engine/core/scene_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/euler_projection.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

// The 2x2 part of an object's local transform (euler_projection.h).
using Linear = ProjectedLinear;

Linear localLinear(const SceneObject& o) {
  return projectedRotation(o.localEulerAngles(), o.localScale().x, o.localScale().y);
}

}  // namespace

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Children first, so nothing below outlives its parent's pointer.
  children_.clear();
  components_.clear();
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  noteDrawPlaceChange();
  // An object without a parent counts as being under an active one. Under an inactive parent only
  // activeSelf_ changes, and no component is told.
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::refreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;  // nothing below changes either
  activeInHierarchy_ = now;
  refreshComponents();
  // Children follow after this object's own components. The index loop stays valid if a callback
  // adds children.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(now);
}

void SceneObject::refreshComponents() {
  if (!live()) return;
  // Index loop: a callback may add components to this object.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->refreshLifecycle();
}

SceneObject* SceneObject::findChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// "A/B" takes "A", then "B" below it. An empty path gives this object, a missing part gives null,
// and among equal names the first child wins.
SceneObject* SceneObject::find(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty() && cur) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    cur = cur->findChild(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(cur);
}

SceneObject& SceneObject::addChild(std::unique_ptr<SceneObject> child) {
  SceneObject& c = *child;
  c.parent_ = this;
  children_.push_back(std::move(child));
  noteDrawChange(kDrawStructure);
  // The scene must be set before live() is asked below, since live() reads it.
  c.setScene(scene_);
  // Recompute activation below the new parent and deliver what a live scene owes.
  c.activeInHierarchy_ = activeInHierarchy_ && c.activeSelf_;
  forEachInTree(c, [](SceneObject& o) {
    if (o.parent_ && &o != o.parent_) o.activeInHierarchy_ = o.parent_->activeInHierarchy_ && o.activeSelf_;
  });
  // A second pass, so that activation is settled in the whole subtree before any component's
  // callback runs.
  if (live()) forEachInTree(c, [](SceneObject& o) { o.refreshComponents(); });
  return c;
}

SceneObject& SceneObject::createChild(std::string name) { return addChild(std::make_unique<SceneObject>(std::move(name))); }

std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  // Ownership is moved out before the erase, which would otherwise delete the child. The detached
  // subtree keeps its scene pointer and activation flags until addChild sets them again.
  std::unique_ptr<SceneObject> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  noteDrawChange(kDrawStructure);
  return out;
}

std::size_t SceneObject::siblingIndex() const {
  if (!parent_) return 0;
  for (std::size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return i;
  return 0;
}

bool SceneObject::isDescendantOf(const SceneObject& other) const {
  for (const SceneObject* p = parent_; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

std::string SceneObject::path() const {
  if (!parent_) return {};  // the scene root has no name in paths
  const std::string up = parent_->path();
  return up.empty() ? name_ : up + "/" + name_;
}

// Applies the 2x2 part, then the offset, then hands the result up to the parent. With a = d = 2, b
// = c = 0 and position (10, 0, 5), local (1, 2, 3) becomes (12, 4, 8). z is only shifted, never
// scaled.
Vec3 SceneObject::transformPoint(Vec3 local) const {
  const Linear m = localLinear(*this);
  Vec3 p{m.a * local.x + m.c * local.y + localPosition_.x, m.b * local.x + m.d * local.y + localPosition_.y,
         local.z + localPosition_.z};
  return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
  // The ancestors are undone first, outermost to innermost, the reverse of transformPoint.
  Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  const Linear m = localLinear(*this);
  const float det = m.a * m.d - m.b * m.c;
  const float x = p.x - localPosition_.x, y = p.y - localPosition_.y;
  // A plane scaled to nothing or turned edge-on has no inverse, so x and y become 0 instead of
  // being divided by almost zero.
  if (std::fabs(det) < 1e-12f) return {0, 0, p.z - localPosition_.z};
  return {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det, p.z - localPosition_.z};
}

Vec3 SceneObject::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void SceneObject::setPosition(Vec3 world) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world); }

Vec3 SceneObject::worldScale() const {
  Vec3 s = localScale_;
  for (const SceneObject* p = parent_; p; p = p->parent_) s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
  return s;
}

float SceneObject::worldRotationZ() const {
  float r = localEulerAngles_.z;
  for (const SceneObject* p = parent_; p; p = p->parent_) r += p->localEulerAngles_.z;
  return r;
}

Component* SceneObject::component(std::type_index type) const {
  // Matches the registered type exactly, whereas get<T>() also finds derived types.
  for (auto& c : components_)
    if (c->type_ && c->type_->type == type) return c.get();
  return nullptr;
}

Component* SceneObject::component(const TypeInfo& type) const {
  for (auto& c : components_)
    if (c->type_ == &type) return c.get();
  return nullptr;
}

Component& SceneObject::addComponent(const TypeInfo& type) {
  std::unique_ptr<Component> c = type.create();
  // Set before adopting, because adoption in a live scene may run the component's callbacks at
  // once.
  c->type_ = &type;
  return adoptComponent(std::move(c));
}

Component& SceneObject::adoptComponent(std::unique_ptr<Component> c) {
  c->object_ = this;
  // The reference outlives the move: the vector owns a pointer, and the component itself stays
  // where it is.
  Component& ref = *c;
  components_.push_back(std::move(c));
  noteDrawPlaceChange();
  if (live()) ref.refreshLifecycle();
  return ref;
}

void SceneObject::destroy() {
  // The mark covers the subtree, so a later destroy() on a descendant queues nothing more.
  if (destroyRequested_) return;
  if (Runtime* rt = runtime()) {
    rt->queueDestroy(*this);
  }
  markDestroyRequested();
}

void SceneObject::markDestroyRequested() {
  destroyRequested_ = true;
  for (auto& c : children_) c->markDestroyRequested();
}

void SceneObject::setScene(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->setScene(scene);
}

Runtime* SceneObject::runtime() const { return scene_ ? scene_->runtime() : nullptr; }
bool SceneObject::live() const { return scene_ && scene_->live(); }

}  // namespace engine
