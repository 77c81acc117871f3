#pragma once
// Turns expanded ObjectSpecs into scene objects in two passes: first every object,
// component and plain field; then the reference fields (object and component
// references, bindings), once the whole tree exists to point into. A background
// load builds in steps of a bounded number of objects and fields, in the same order.
#include <cstddef>
#include <vector>

#include "engine/core/type_info.h"
#include "engine/scene/load_errors.h"
#include "engine/scene/object_spec.h"

namespace engine {

class Resources;
class SceneObject;

class SceneBuilder {
 public:
  SceneBuilder(Resources& resources, LoadErrors& errors, const ExpandedScene& specs)
      : resources_(resources), errors_(errors), specs_(specs) {}
  // Creates the specs' objects below `root` (a scene root that is not live yet).
  void build(SceneObject& root);
  // The same in steps: begin(root), then step(n) until it returns true; each step
  // creates up to n objects or, once all are made, sets up to n reference fields.
  void begin(SceneObject& root);
  bool step(std::size_t n);

 private:
  struct PendingField {
    Component* component;
    const FieldInfo* field;
    const FieldSpec* spec;
    SceneObject* templateRoot;
  };
  struct Creation {
    const ObjectSpec* spec;
    SceneObject* parent;
    SceneObject* templateRoot;  // root of the innermost template instance around `parent`
  };
  // Makes the object, its components and plain fields; its children are queued
  // first in line, so objects come in the tree's order as a recursive walk makes them.
  void create(const Creation& c);
  void setField(Component& component, const FieldInfo& field, const FieldSpec& spec, SceneObject* templateRoot);
  const std::string& originText(int origin) const;

  Resources& resources_;
  LoadErrors& errors_;
  const ExpandedScene& specs_;
  std::vector<PendingField> references_;
  std::vector<Creation> toCreate_;  // a stack: the next object to make at the back
  std::size_t referencesSet_ = 0;
};

}  // namespace engine
