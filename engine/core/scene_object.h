#pragma once
// Scene objects: a named node with a transform, ordered children and components.
// Parents own their children; everything else refers to objects through Ref<>.
#include <cstdint>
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
  // a cache line with the transform instead of sitting past the names.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  bool keepOnLoad_ = false;
  std::uint8_t drawChanges_ = kDrawEverything;  // a new object is all news to the draw list
  Vec3 localPosition_{0, 0, 0};
  Vec3 localEulerAngles_{0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  Vec2 size_{100, 100};
  SceneObject* parent_ = nullptr;  // read by every mark (noteDrawChange climbs it)

 public:
  // What changed since the frame's draw list was last brought up to date
  // (DrawListCollector). Writes through the setters below mark the object; marks
  // climb as kDrawBelow to the ancestors, so a collector finds every change by
  // walking down marked paths only.
  enum DrawChange : std::uint8_t {
    kDrawTransform = 1,  // position, rotation or scale: this object and everything below move
    kDrawContent = 2,    // what this object itself draws (size, a drawn component's fields)
    kDrawStructure = 4,  // the subtree's shape: children, activation, components, sorting
    kDrawBelow = 8,      // something below is marked
    kDrawPlace = 16,     // this object's activation or components changed (its parent has kDrawStructure)
    kDrawEverything = kDrawTransform | kDrawContent | kDrawStructure,
  };
  std::uint8_t drawChanges() const { return drawChanges_; }
  void clearDrawChanges() { drawChanges_ = 0; }
  void noteDrawChange(std::uint8_t what) {
    // Marked already: so are the ancestors (the collector clears from the top down).
    if ((drawChanges_ & what) == what) return;
    drawChanges_ |= what;
    for (SceneObject* p = parent_; p && !(p->drawChanges_ & kDrawBelow); p = p->parent_) p->drawChanges_ |= kDrawBelow;
  }
  // Something about this object's place in the tree changed (activation, its
  // components): its parent's children are looked at again, and this object,
  // marked kDrawPlace, is collected anew with everything below it.
  void noteDrawPlaceChange() {
    drawChanges_ |= kDrawPlace;
    (parent_ ? parent_ : this)->noteDrawChange(kDrawStructure);
  }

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
  // Written only through the setters, which tell the draw list.
  const Vec3& localPosition() const { return localPosition_; }
  const Vec3& localEulerAngles() const { return localEulerAngles_; }
  const Vec3& localScale() const { return localScale_; }
  const Vec2& size() const { return size_; }  // width and height of the object's rectangle (UI elements, colliders)
  void setLocalPosition(Vec3 v) { setTracked(localPosition_, v, kDrawTransform); }
  void setLocalEulerAngles(Vec3 v) { setTracked(localEulerAngles_, v, kDrawTransform); }
  void setLocalScale(Vec3 v) { setTracked(localScale_, v, kDrawTransform); }
  void setSize(Vec2 v) { setTracked(size_, v, kDrawContent); }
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
  template <class V>
  void setTracked(V& field, const V& v, std::uint8_t what) {
    field = v;  // no compare first: the writers (tweens, behaviours) mostly change it
    noteDrawChange(what);
  }
  friend class Scene;
  friend class Runtime;
  void setScene(Scene* scene);
  void refreshActive(bool parentActive);
  void refreshComponents();
  void markDestroyRequested();
  Component& adoptComponent(std::unique_ptr<Component> c);

  std::string name_;
  std::string tag_ = "Untagged";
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
