#pragma once
// Turns expanded ObjectSpecs into scene objects in two passes: first every object,
// component and plain field; then the reference fields (object and component
// references, bindings), once the whole tree exists to point into.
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

 private:
  struct PendingField {
    Component* component;
    const FieldInfo* field;
    const FieldSpec* spec;
    SceneObject* templateRoot;
  };
  // `templateRoot`: root of the innermost template instance around `parent`.
  void create(const ObjectSpec& spec, SceneObject& parent, SceneObject* templateRoot);
  void setField(Component& component, const FieldInfo& field, const FieldSpec& spec, SceneObject* templateRoot);
  const std::string& originText(int origin) const;

  Resources& resources_;
  LoadErrors& errors_;
  const ExpandedScene& specs_;
  std::vector<PendingField> references_;
};

}  // namespace engine
