/*
 * Holds the run-time side of component reflection: looking up registered types with their fields
 * and operations, and converting JSON into argument and field values. Registration fills
 * TypeRegistry first; later a name leads to a TypeInfo, then to a FieldInfo or OperationInfo whose
 * stored function does the work. A value that does not fit raises FieldError, while a failed
 * lookup gives nullptr. CloneMap supports the remapping of references after a subtree is copied.
 */
#include "engine/core/type_info.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/resources/resources.h"
#include "engine/scene/json_file.h"

namespace engine {

// Const to callers, yet a long list may be reordered here through the mutable members. The
// returned pointer goes straight into entries_, so a later add can invalidate it.
const CloneMap::value_type* CloneMap::find(Handle original) const {
  if (entries_.size() <= kScanned) {
    for (const value_type& e : entries_)
      if (e.first == original) return &e;
    return end();
  }
  // Packs a handle into one sortable number: index 2 with generation 1 gives 2 * 2^32 + 1 =
  // 8589934593.
  const auto key = [](Handle h) { return (std::uint64_t{h.index} << 32) | h.generation; };
  const auto before = [&](const value_type& a, const value_type& b) { return key(a.first) < key(b.first); };
  // add() clears sorted_ once the list exceeds 16 entries, so a run of adds costs one sort at the
  // next lookup.
  if (!sorted_) {
    std::sort(entries_.begin(), entries_.end(), before);
    sorted_ = true;
  }
  const value_type probe{original, nullptr};
  auto it = std::lower_bound(entries_.begin(), entries_.end(), probe, before);
  // lower_bound stops at the first entry not below the probe, which may belong to another handle,
  // hence the equality check.
  return it != entries_.end() && it->first == original ? &*it : end();
}

const char* argKindName(ArgKind k) {
  switch (k) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "an integer";
    case ArgKind::Float: return "a number";
    case ArgKind::String: return "a string";
    case ArgKind::Bool: return "a boolean";
    case ArgKind::Object: return "an object";
  }
  return "?";
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
  for (const auto& o : operations)
    if (o.name == n) return &o;
  return nullptr;
}

// Built on first use, because registrars in other source files run during static initialisation,
// in no fixed order between files.
TypeRegistry& TypeRegistry::instance() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::add(std::unique_ptr<TypeInfo> info) {
  // Checked before either map changes, so a duplicate name leaves the registry as it was.
  if (byName_.count(info->name)) throw std::logic_error("component type registered twice: " + info->name);
  // byType_ does not own its entries; the pointer stays valid because moving the unique_ptr into
  // byName_ does not move the TypeInfo.
  byType_[info->type] = info.get();
  std::string name = info->name;
  byName_.emplace(std::move(name), std::move(info));
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// The result is sorted by name, since byName_ is an ordered map.
std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> out;
  for (auto& [n, t] : byName_) out.push_back(t.get());
  return out;
}

// The alternative held by the result must match `kind`, because the calls stored by TypeBuilder
// read it with std::get, which throws on a mismatch.
OpArg parseOpArg(ArgKind kind, const nlohmann::json& v, const std::function<SceneObject*(const std::string&)>& findObject) {
  auto text = [&]() -> std::string { return v.is_string() ? v.get<std::string>() : v.dump(); };
  auto shown = [&]() -> std::string {  // for messages: never a long value whole
    if (!v.is_string()) return jsonPreview(v);
    const auto& s = v.get_ref<const std::string&>();
    // A 61-character text becomes 57 characters plus three dots, 60 in total.
    return s.size() > 60 ? s.substr(0, 57) + "..." : s;
  };
  switch (kind) {
    case ArgKind::None: return std::monostate{};
    case ArgKind::Int:
      if (v.is_number_integer()) return v.get<int>();
      if (v.is_string()) {
        std::size_t used = 0;
        try {
          const int i = std::stoi(v.get<std::string>(), &used);
          // stoi stops at the first character it cannot use: "12abc" yields 12 with used = 2, not
          // 5, and is refused. Text with no number makes stoi throw, which ends in the same
          // FieldError.
          if (used == v.get<std::string>().size()) return i;
        } catch (const std::exception&) {
        }
      }
      throw FieldError("expected an integer argument, got " + shown());
    case ArgKind::Float:
      if (v.is_number()) return v.get<float>();
      if (v.is_string()) {
        std::size_t used = 0;
        try {
          const float f = std::stof(v.get<std::string>(), &used);
          if (used == v.get<std::string>().size()) return f;
        } catch (const std::exception&) {
        }
      }
      throw FieldError("expected a number argument, got " + shown());
    case ArgKind::Bool:
      if (v.is_boolean()) return v.get<bool>();
      if (v == "true") return true;
      if (v == "false") return false;
      throw FieldError("expected true or false, got " + shown());
    case ArgKind::String:
      return text();
    case ArgKind::Object: {
      if (!v.is_string()) throw FieldError("expected an object path, got " + shown());
      // An empty findObject counts as "not found", so the result is never a null object.
      SceneObject* o = findObject ? findObject(v.get<std::string>()) : nullptr;
      if (!o) throw FieldError("no object at '" + v.get<std::string>() + "'");
      return o;
    }
  }
  return std::monostate{};
}

void FieldTraits<Vec3>::set(Vec3& m, const nlohmann::json& j, FieldResolver&) {
  if (j.is_array() && (j.size() == 2 || j.size() == 3) && j[0].is_number() && j[1].is_number()) {
    // Two entries are enough: [1, 2] gives z = 0.
    m = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 && j[2].is_number() ? j[2].get<float>() : 0.0f};
    return;
  }
  detail::throwFieldType("a vector [x, y, z]", j);
}

void FieldTraits<Color>::set(Color& m, const nlohmann::json& j, FieldResolver&) {
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Starting from 255 makes a three-entry colour opaque. The channels are gathered here first,
    // so a bad one leaves `m` unchanged.
    int c[4] = {255, 255, 255, 255};
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number() || j[i].get<double>() < 0 || j[i].get<double>() > 255)
        detail::throwFieldType("a colour [r, g, b, a] with channels 0..255", j);
      // Fractions are cut off, not rounded: 127.9 becomes 127.
      c[i] = static_cast<int>(j[i].get<double>());
    }
    m = Color::fromBytes(c[0], c[1], c[2], c[3]);
    return;
  }
  detail::throwFieldType("a colour [r, g, b, a] with channels 0..255", j);
}

nlohmann::json FieldTraits<Color>::get(const Color& m) {
  return nlohmann::json::array({Color::toByte(m.r), Color::toByte(m.g), Color::toByte(m.b), Color::toByte(m.a)});
}

namespace detail {

void throwFieldType(const char* expected, const nlohmann::json& got) {
  throw FieldError(std::string("expected ") + expected + ", got " + jsonPreview(got));
}

std::string objectPathForDump(const SceneObject* o) { return o ? o->path() : std::string(); }
// Dereferences without a null check; the FieldTraits getters test the pointer first.
const std::string& spritePath(const Sprite* s) { return s->path(); }
const std::string& soundPath(const Sound* s) { return s->path(); }
// Matches the exact registered type, so a component derived from `type` is not found. With several
// matches the first one wins.
Component* findComponentOf(SceneObject& o, std::type_index type) {
  for (std::size_t i = 0; i < o.componentCount(); ++i) {
    Component* c = o.component(i);
    if (c->type().type == type) return c;
  }
  return nullptr;
}

}  // namespace detail
}  // namespace engine
