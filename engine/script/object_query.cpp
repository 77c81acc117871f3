/*
 * Resolves the text names used by scripts to objects, components and field values, dumps them as
 * JSON and compares them with expected text. findObject(), findMember() and findBehaviour() call
 * one another: a path may name a reference field, whose behaviour may itself be given by a path,
 * and each round works on a shorter piece of the text. Failed lookups throw QueryError, while
 * matches() just returns false. componentProperty() reads from the result of dumpObject(), so both
 * use the same names and values.
 */
#include "engine/script/object_query.h"

#include <cmath>
#include <cstdlib>

namespace engine::script {
namespace {

std::vector<Component*> liveBehaviours(Runtime& rt, const TypeInfo& type) {
  std::vector<Component*> out;
  auto collect = [&](SceneObject& root) {
    forEachInTree(root, [&](SceneObject& o) {
      // Objects that are inactive in the hierarchy are left out, but a disabled component on an
      // active object still counts.
      if (Component* c = o.component(type); c && o.activeInHierarchy()) out.push_back(c);
    });
  };
  if (rt.activeScene()) collect(rt.activeScene()->root());
  collect(rt.persistentScene().root());
  return out;
}

// "Name[3]" -> ("Name", 3); "Name" -> ("Name", -1)
std::pair<std::string, int> splitIndex(std::string_view field) {
  const auto open = field.find('[');
  // find() is tested first, so back() is not reached for an empty field.
  if (open == std::string_view::npos || field.back() != ']') return {std::string(field), -1};
  // The 2 stands for the two brackets: "Name[3]" has size 7 and '[' at 4, so 7 - 4 - 2 takes one
  // character, "3".
  const std::string idx(field.substr(open + 1, field.size() - open - 2));
  char* end = nullptr;
  const long i = std::strtol(idx.c_str(), &end, 10);
  // Negative indexes are refused because -1 means that no index was given.
  if (idx.empty() || *end != '\0' || i < 0) throw QueryError("bad index in '" + std::string(field) + "'");
  return {std::string(field.substr(0, open)), static_cast<int>(i)};
}

}  // namespace

Component& findBehaviour(Runtime& rt, std::string_view spec) {
  std::string_view pathPart, typePart = spec;
  // The last colon splits the text, so the path itself may hold colons.
  if (const auto colon = spec.rfind(':'); colon != std::string_view::npos) {
    pathPart = spec.substr(0, colon);
    typePart = spec.substr(colon + 1);
  }
  const TypeInfo* type = TypeRegistry::instance().find(typePart);
  if (!type) throw QueryError("no behaviour type '" + std::string(typePart) + "'");
  // With a path, the active state is not checked here. Without one, the type must have exactly one
  // live behaviour, so a script does not get an arbitrary one.
  if (!pathPart.empty()) {
    SceneObject& o = findObject(rt, pathPart);
    Component* c = o.component(*type);
    if (!c) throw QueryError("object '" + o.path() + "' has no " + type->name);
    return *c;
  }
  auto all = liveBehaviours(rt, *type);
  if (all.empty()) throw QueryError("no live " + type->name + " in the scene");
  if (all.size() > 1) throw QueryError(std::to_string(all.size()) + " live " + type->name + " behaviours; say which with PATH:" + type->name);
  return *all.front();
}

std::pair<Component*, std::string> findMember(Runtime& rt, std::string_view spec) {
  const auto colon = spec.rfind(':');
  // Searching after the colon leaves dots in object names alone: "A.b:Type.Name" splits into
  // "A.b:Type" and "Name".
  const auto dot = spec.find('.', colon == std::string_view::npos ? 0 : colon + 1);
  if (dot == std::string_view::npos) throw QueryError("expected BEHAVIOUR.NAME, got '" + std::string(spec) + "'");
  return {&findBehaviour(rt, spec.substr(0, dot)), std::string(spec.substr(dot + 1))};
}

nlohmann::json fieldValue(const Component& c, std::string_view field) {
  auto [name, index] = splitIndex(field);
  const FieldInfo* f = c.type().field(name);
  if (!f) throw QueryError(c.type().name + " has no field '" + name + "'");
  nlohmann::json v = f->get(c);
  if (index < 0) return v;
  if (!v.is_array() || static_cast<std::size_t>(index) >= v.size())
    throw QueryError(c.type().name + "." + name + " has no element " + std::to_string(index));
  return v[static_cast<std::size_t>(index)];
}

SceneObject& findObject(Runtime& rt, std::string_view path) {
  // BEHAVIOUR.FIELD form: the part before the first '.' names a registered type.
  const auto colon = path.rfind(':');
  const auto dot = path.find('.', colon == std::string_view::npos ? 0 : colon + 1);
  if (dot != std::string_view::npos) {
    const std::string_view typeName = path.substr(colon == std::string_view::npos ? 0 : colon + 1,
                                                  dot - (colon == std::string_view::npos ? 0 : colon + 1));
    // A dot alone does not decide: an object called "Lamp.2" is still looked up by name if "Lamp"
    // is no type. Once this branch is taken, a bad field or an unset reference throws instead of
    // falling back to the name.
    if (TypeRegistry::instance().find(typeName)) {
      auto [c, field] = findMember(rt, path);
      const nlohmann::json v = fieldValue(*c, field);
      if (!v.is_string() || v.get<std::string>().empty())
        throw QueryError("'" + std::string(path) + "' is not a set object reference");
      SceneObject* o = rt.find(v.get<std::string>());
      if (!o) throw QueryError("'" + std::string(path) + "' points to '" + v.get<std::string>() + "', which is gone");
      // Field values name objects by path; pick the referenced object itself when
      // the path is ambiguous among same-named siblings.
      return *o;
    }
  }
  if (SceneObject* o = rt.find(path)) return *o;
  throw QueryError("no object '" + std::string(path) + "' (not a path from the scene root, nor a unique name)");
}

nlohmann::json dumpComponent(const Component& c) {
  nlohmann::json j;
  j["enabled"] = c.enabled();
  for (const FieldInfo& f : c.type().fields) j[f.name] = f.get(c);
  return j;
}

nlohmann::json dumpObject(const SceneObject& o) {
  auto v3 = [](Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); };
  nlohmann::json j;
  j["name"] = o.name();
  j["path"] = o.path();
  j["tag"] = o.tag();
  j["active"] = o.activeInHierarchy();
  j["activeSelf"] = o.activeSelf();
  j["Transform"] = {{"localPosition", v3(o.localPosition())}, {"localEulerAngles", v3(o.localEulerAngles())},
                    {"localScale", v3(o.localScale())},       {"position", v3(o.position())},
                    {"size", nlohmann::json::array({o.size().x, o.size().y})}};
  // Starts as an empty object so that an object without components dumps {} and not null.
  nlohmann::json comps = nlohmann::json::object();
  for (std::size_t i = 0; i < o.componentCount(); ++i) {
    const Component* c = o.component(i);
    comps[c->type().name] = dumpComponent(*c);
  }
  j["components"] = comps;
  nlohmann::json kids = nlohmann::json::array();
  // Children are listed by name only, which keeps the dump to one object.
  for (std::size_t i = 0; i < o.childCount(); ++i) kids.push_back(o.child(i)->name());
  j["children"] = kids;
  return j;
}

nlohmann::json componentProperty(const SceneObject& o, std::string_view property) {
  const auto dot = property.find('.');
  if (dot == std::string_view::npos) throw QueryError("expected COMPONENT.PROPERTY, got '" + std::string(property) + "'");
  const std::string comp(property.substr(0, dot)), prop(property.substr(dot + 1));
  const nlohmann::json all = dumpObject(o);
  const nlohmann::json* holder = nullptr;
  // operator[] on a const JSON object needs the key to exist, so contains() is asked before a
  // component is read.
  if (comp == "Transform") holder = &all["Transform"];
  else if (all["components"].contains(comp)) holder = &all["components"][comp];
  if (!holder) throw QueryError("object '" + o.path() + "' has no component " + comp);
  if (!holder->contains(prop)) throw QueryError(comp + " of '" + o.path() + "' has no property " + prop);
  return (*holder)[prop];
}

// The type of the actual value decides how the expected text is read.
bool matches(const nlohmann::json& actual, std::string_view expected) {
  auto number = [](std::string_view s, double& out) {
    const std::string t(s);
    char* end = nullptr;
    out = std::strtod(t.c_str(), &end);
    // strtod() must use up the whole text, so "3px" is not a number, and empty text is refused.
    return !t.empty() && *end == '\0';
  };
  if (actual.is_boolean()) return expected == (actual.get<bool>() ? "true" : "false");
  if (actual.is_number()) {
    double e = 0;
    return number(expected, e) && std::fabs(actual.get<double>() - e) <= 0.001;
  }
  if (actual.is_array()) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
      const auto comma = expected.find(',', start);
      // For the last part comma is npos, and substr() cuts the oversized length at the end of the
      // text. Empty text gives one empty part, so it does not match an empty array.
      parts.push_back(expected.substr(start, comma - start));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    if (parts.size() != actual.size()) return false;
    for (std::size_t i = 0; i < parts.size(); ++i)
      if (!matches(actual[i], parts[i])) return false;
    return true;
  }
  if (actual.is_null()) return expected == "null" || expected.empty();
  if (actual.is_string()) return actual.get<std::string>() == expected;
  // Reached for objects, which are compared by their compact JSON text.
  return actual.dump() == expected;
}

}  // namespace engine::script
