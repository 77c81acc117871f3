/*
 * Building runs off two lists: a stack of objects still to make, and a queue of reference fields
 * held back until that stack is empty. begin() seeds the stack with the top-level specs, step()
 * works both lists off within a budget, and create() feeds them with children and reference
 * fields. A bad component or field becomes an entry in the error list and the build goes on, so
 * one load can report several problems.
 */
#include "engine/scene/scene_builder.h"

#include <cstdint>

#include "engine/core/scene_object.h"
#include "engine/resources/resources.h"
#include "engine/scene/object_path.h"

namespace engine {
namespace {

// Resolves paths and resources for one field of one component.
class LoaderResolver final : public FieldResolver {
 public:
  LoaderResolver(Resources& resources, SceneObject& holder, SceneObject* instanceRoot)
      : resources_(resources), holder_(holder), instanceRoot_(instanceRoot) {}

  SceneObject* object(const std::string& path) override {
    // Only a failed lookup reaches the checks below, which pick the message. The empty check has
    // to stay ahead of the front() calls, since front() on an empty string is undefined.
    if (SceneObject* o = resolveObjectPath(holder_, path, instanceRoot_)) return o;
    if (path.empty()) throw FieldError("empty object path");
    if (path.front() == '~') {
      if (!instanceRoot_) throw FieldError("\"" + path + "\": '~' paths only work on objects of a template instance");
      throw FieldError("no object at \"" + path + "\" (template instance at \"" + instanceRoot_->path() + "\")");
    }
    if (path.front() == '.') throw FieldError("no object at \"" + path + "\" (relative to \"" + holder_.path() + "\")");
    throw FieldError("no object at \"" + path + "\"");
  }
  const Sprite* sprite(const std::string& path) override {
    if (const Sprite* s = resources_.sprite(path)) return s;
    // The lookup has already failed here; pathProblem only decides which reason is given.
    if (const std::string problem = Resources::pathProblem(path); !problem.empty())
      throw FieldError("sprite \"" + path + "\": " + problem + " may not leave the content folders");
    throw FieldError("missing sprite \"" + path + "\" (no sprites/" + path + ".png in the content folders)");
  }
  // A missing sound is a silent stand-in; Resources has already logged a warning.
  const Sound* sound(const std::string& path) override {
    if (const std::string problem = Resources::pathProblem(path); !problem.empty())
      throw FieldError("sound \"" + path + "\": " + problem + " may not leave the content folders");
    return resources_.sound(path);
  }

 private:
  Resources& resources_;
  SceneObject& holder_;
  SceneObject* instanceRoot_;
};

std::string fieldNames(const TypeInfo& type) {
  std::string s;
  for (const auto& f : type.fields) s += (s.empty() ? "" : ", ") + f.name;
  return s.empty() ? "none" : s;
}

}  // namespace

const std::string& SceneBuilder::originText(int origin) const {
  static const std::string none;
  // A negative origin means that none is known and gives the static empty text, which outlives the
  // call because a reference is returned.
  return origin >= 0 ? specs_.origins[static_cast<std::size_t>(origin)] : none;
}

void SceneBuilder::build(SceneObject& root) {
  begin(root);
  while (!step(SIZE_MAX)) {
  }
}

void SceneBuilder::begin(SceneObject& root) {
  toCreate_.clear();
  references_.clear();
  referencesSet_ = 0;
  // Pushed in reverse because the stack is taken from the back: specs A, B, C go in as C, B, A and
  // A is made first.
  for (auto it = specs_.objects.rbegin(); it != specs_.objects.rend(); ++it) toCreate_.push_back({&*it, &root, nullptr});
}

bool SceneBuilder::step(std::size_t n) {
  // One budget covers both loops: step(10) with 4 objects left makes those 4 and then sets up to 6
  // reference fields. With n = 0 nothing advances.
  std::size_t done = 0;
  for (; done < n && !toCreate_.empty(); ++done) {
    // A copy, not a reference: create() pushes onto the same vector, which may reallocate.
    const Creation next = toCreate_.back();
    toCreate_.pop_back();
    create(next);
  }
  if (!toCreate_.empty()) return false;
  for (; done < n && referencesSet_ < references_.size(); ++done) {
    const PendingField& p = references_[referencesSet_++];
    setField(*p.component, *p.field, *p.spec, p.templateRoot);
  }
  if (referencesSet_ < references_.size()) return false;
  references_.clear();
  referencesSet_ = 0;
  return true;
}

void SceneBuilder::create(const Creation& made) {
  const ObjectSpec& spec = *made.spec;
  SceneObject* templateRoot = made.templateRoot;
  SceneObject& o = made.parent->createChild(spec.name);
  if (spec.tag) o.setTag(*spec.tag);
  o.setLocalPosition(spec.position);
  o.setLocalEulerAngles(spec.rotation);
  o.setLocalScale(spec.scale);
  if (spec.size) o.setSize(*spec.size);
  o.setActive(spec.active);  // the scene is not live yet: no lifecycle calls
  // From here on this object's own fields and its whole subtree resolve '~' against it. A nested
  // template replaces the root for its own subtree only, because the value travels with each
  // Creation.
  if (spec.templateRoot) templateRoot = &o;

  for (const ComponentSpec& c : spec.components) {
    const TypeInfo* type = TypeRegistry::instance().find(c.type);
    if (!type) {
      errors_.add(objectWhere(o.path(), originText(c.origin)) + ": component \"" + c.type + "\": unknown component type");
      // The component's fields are skipped with it, so an unknown type gives one error and not one
      // for each field.
      continue;
    }
    Component& component = o.addComponent(*type);
    if (c.enabled) component.setEnabled(*c.enabled);
    for (const FieldSpec& f : c.fields) {
      const FieldInfo* field = type->field(f.name);
      if (!field) {
        errors_.add(objectWhere(o.path(), originText(f.origin)) + ": component \"" + c.type + "\" field \"" + f.name +
                    "\": unknown field (fields: " + fieldNames(*type) + ")");
      } else if (field->isReference) {
        // The entry holds bare pointers to the component and into the specs, so both must stay in
        // place until the second pass has used them.
        references_.push_back({&component, field, &f, templateRoot});
      } else {
        setField(component, *field, f, templateRoot);
      }
    }
  }
  // Reversed like the top-level specs. Being on top of the stack, the children and their
  // descendants are made before this object's next sibling.
  for (auto it = spec.children.rbegin(); it != spec.children.rend(); ++it) toCreate_.push_back({&*it, &o, templateRoot});
}

void SceneBuilder::setField(Component& component, const FieldInfo& field, const FieldSpec& spec, SceneObject* templateRoot) {
  SceneObject& holder = component.object();
  LoaderResolver resolver(resources_, holder, templateRoot);
  std::string problem;
  try {
    field.set(component, spec.value, resolver);
    return;
  } catch (const FieldError& e) {
    problem = e.what();
  } catch (const std::exception& e) {  // e.g. a number too large for the member
    // Other standard exceptions get a prefix, as their text alone would not tell that the value
    // was at fault; anything not derived from std::exception leaves the build.
    problem = std::string("bad value: ") + e.what();
  }
  errors_.add(objectWhere(holder.path(), originText(spec.origin)) + ": component \"" + component.type().name +
              "\" field \"" + field.name + "\": " + problem);
}

}  // namespace engine
