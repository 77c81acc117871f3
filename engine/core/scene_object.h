#pragma once
// Scene objects: a named node with a transform, ordered children and components.
// Parents own their children; everything else refers to objects through Ref<>.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Scene;

class SceneObject final : public Entity {
  // The flags every frame reads (drawing, tweens) come first, so that they share
  // a cache line with the transform below instead of sitting past the names.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  bool keepOnLoad_ = false;

 public:
  explicit SceneObject(std::string name = "Object");
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }

  // Activation. Changing it calls onEnable/onDisable (and the first awake) at once.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  SceneObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  SceneObject* findChild(std::string_view name) const;  // a direct child by name
  SceneObject* find(std::string_view path) const;       // "A/B/C" below this object
  SceneObject& addChild(std::unique_ptr<SceneObject> child);
  SceneObject& createChild(std::string name);
  std::unique_ptr<SceneObject> detachChild(SceneObject& child);  // no lifecycle calls
  std::size_t siblingIndex() const;
  bool isDescendantOf(const SceneObject& other) const;
  // Path from the scene root, e.g. "Canvas/Panel/Button".
  std::string path() const;

  // Transform: local values relative to the parent; rotation as Euler angles in degrees.
  Vec3 localPosition{0, 0, 0};
  Vec3 localEulerAngles{0, 0, 0};
  Vec3 localScale{1, 1, 1};
  Vec2 size{100, 100};  // width and height of the object's rectangle (UI elements, colliders)
  Vec3 position() const;          // world position
  void setPosition(Vec3 world);
  Vec3 worldScale() const;        // product of the local scales up the chain
  float worldRotationZ() const;   // sum of the z rotations up the chain
  // Local point -> world (x/y rotations fold the plane like a card turning).
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  // Components, in the order they were added.
  std::size_t componentCount() const { return components_.size(); }
  Component* component(std::size_t i) const { return i < components_.size() ? components_[i].get() : nullptr; }
  Component* component(std::type_index type) const;
  Component* component(const TypeInfo& type) const;
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* getInChildren(bool includeInactive = false) const;
  Component& addComponent(const TypeInfo& type);
  template <class T>
  T& add() {
    const TypeInfo* info = TypeRegistry::instance().find(typeid(T));
    if (!info) throw FieldError(std::string("component type is not registered: ") + typeid(T).name());
    return static_cast<T&>(addComponent(*info));
  }

  // Deferred destroy of this object and its subtree, at the end of the frame.
  void destroy();
  bool destroyRequested() const { return destroyRequested_; }

  // Survives scene loads (moves to the runtime's persistent root).
  bool keepOnLoad() const { return keepOnLoad_; }

  Scene* scene() const { return scene_; }
  Runtime* runtime() const;
  bool live() const;  // in a scene that has started: lifecycle calls are delivered

 private:
  friend class Scene;
  friend class Runtime;
  void setScene(Scene* scene);
  void refreshActive(bool parentActive);
  void refreshComponents();
  void markDestroyRequested();
  Component& adoptComponent(std::unique_ptr<Component> c);

  std::string name_;
  std::string tag_ = "Untagged";
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::getInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = get<T>()) return t;
  for (auto& c : children_)
    if (T* t = c->getInChildren<T>(includeInactive)) return t;
  return nullptr;
}

}  // namespace engine
