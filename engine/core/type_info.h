#pragma once
// Reflection for components: each component type declares once, in its own
// `describe` function, the named fields a scene may set (and scripts may read) and
// the named operations that scenes, buttons, animation events and delayed calls
// may call. Everything that reaches a component by name goes through this table.
//
//   class Panel : public Behaviour {
//    public:
//     static void describe(TypeBuilder<Panel>& t) {
//       t.field("Title", &Panel::title).op("Open", &Panel::open).op("Show", &Panel::show);
//     }
//   };
//   DRESSUP_COMPONENT(Panel, "Panel")   // in the .cpp
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Component;
class SceneObject;
class Sprite;
class Sound;
struct TypeInfo;

// A field value or operation argument that cannot be used; the loader adds
// the scene, object and field to the message.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What setting a field from data needs from its surroundings: object paths and
// resource paths resolved in the scene being loaded.
class FieldResolver {
 public:
  virtual ~FieldResolver() = default;
  virtual SceneObject* object(const std::string& path) = 0;  // throws FieldError
  virtual const Sprite* sprite(const std::string& path) = 0;  // throws FieldError
  virtual const Sound* sound(const std::string& path) = 0;    // throws FieldError
};

// Maps entities of an original subtree to their clones (for reference remapping).
// A flat list rather than a hash map: a copied subtree is usually a handful of
// entities, and copying one should not allocate a node per entity. Lookups scan a
// short list and binary-search a long one (sorted on the first lookup after adds).
class CloneMap {
 public:
  using value_type = std::pair<Handle, Entity*>;
  void add(Handle original, Entity* copy) {
    entries_.emplace_back(original, copy);
    sorted_ = entries_.size() <= kScanned;
  }
  // The entry of `original`, or end().
  const value_type* find(Handle original) const;
  const value_type* end() const { return nullptr; }
  std::size_t size() const { return entries_.size(); }

 private:
  static constexpr std::size_t kScanned = 16;
  mutable std::vector<value_type> entries_;
  mutable bool sorted_ = true;
};

enum class ArgKind { None, Int, Float, String, Bool, Object };
const char* argKindName(ArgKind);
using OpArg = std::variant<std::monostate, int, float, std::string, bool, SceneObject*>;

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;  // of an operation of two or more arguments: the first one's
  std::function<void(Component&, const OpArg&)> call;
  // Operations of two or more arguments (scripts call them; scene bindings and
  // delayed calls pass at most one): the kind of each and the call.
  // (Default initializers: brace-initialising the first three stays warning-free.)
  std::vector<ArgKind> args{};
  std::function<void(Component&, const std::vector<OpArg>&)> callWithArgs{};
  // For an operation that changes scene: the scenes it may lead to, given the live
  // component it is called on and the binding's argument (a loading scene and the
  // scene it goes on to, when the operation chooses both). Read by the tools that
  // walk the scene graph; empty for every other operation.
  std::function<std::vector<std::string>(const Component&, const OpArg&)> leadsTo{};
};

struct FieldInfo {
  std::string name;
  std::string kind;  // "bool", "int", "float", "string", "vec3", "color", "object", "component", "sprite", "sound", "list<...>"
  bool isReference = false;  // set after the whole tree exists (object/component references)
  std::function<void(Component&, const nlohmann::json&, FieldResolver&)> set;
  std::function<nlohmann::json(const Component&)> get;
  std::function<void(Component&, const CloneMap&)> remap;  // only for reference fields
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  bool hasUpdate = false;  // overrides update(): joins the every-frame list
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> copy;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  // For a behaviour that changes scene by itself (a splash, a loading screen): the
  // scenes its live component goes on to. Empty for every other type.
  std::function<std::vector<std::string>(const Component&)> leadsOnItsOwn;

  const FieldInfo* field(std::string_view n) const;
  const OperationInfo* operation(std::string_view n) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& instance();
  void add(std::unique_ptr<TypeInfo> info);
  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  std::vector<const TypeInfo*> all() const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

// Parses "1", "2.5", "true", object paths... from text into an operation argument.
// Objects are looked up by the caller-supplied function.
OpArg parseOpArg(ArgKind kind, const nlohmann::json& value,
                 const std::function<SceneObject*(const std::string&)>& findObject);

// ---- field conversion per member type -------------------------------------------------

template <class M, class Enable = void>
struct FieldTraits;  // specialised below for every supported member type

// The kind name of a member type, e.g. "int" or "list<object>" (built on demand, so it
// is safe during static initialisation).
template <class M>
std::string fieldKindName() {
  if constexpr (requires { FieldTraits<M>::kindText(); }) return FieldTraits<M>::kindText();
  else return FieldTraits<M>::kind;
}

namespace detail {
// The argument kind of an operation parameter type.
template <class A>
struct OpArgKind;
template <>
struct OpArgKind<int> {
  static constexpr ArgKind kind = ArgKind::Int;
};
template <>
struct OpArgKind<float> {
  static constexpr ArgKind kind = ArgKind::Float;
};
template <>
struct OpArgKind<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
};
template <>
struct OpArgKind<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
};
template <>
struct OpArgKind<SceneObject*> {
  static constexpr ArgKind kind = ArgKind::Object;
};
[[noreturn]] void throwFieldType(const char* expected, const nlohmann::json& got);
std::string objectPathForDump(const SceneObject* o);
const std::string& spritePath(const Sprite* s);
const std::string& soundPath(const Sound* s);
Component* findComponentOf(SceneObject& o, std::type_index type);
}  // namespace detail

template <>
struct FieldTraits<bool> {
  static constexpr const char* kind = "bool";
  static constexpr bool reference = false;
  static void set(bool& m, const nlohmann::json& j, FieldResolver&) {
    if (!j.is_boolean()) detail::throwFieldType("a boolean", j);
    m = j.get<bool>();
  }
  static nlohmann::json get(const bool& m) { return m; }
};
template <>
struct FieldTraits<int> {
  static constexpr const char* kind = "int";
  static constexpr bool reference = false;
  static void set(int& m, const nlohmann::json& j, FieldResolver&) {
    if (!j.is_number_integer()) detail::throwFieldType("an integer", j);
    m = j.get<int>();
  }
  static nlohmann::json get(const int& m) { return m; }
};
template <>
struct FieldTraits<float> {
  static constexpr const char* kind = "float";
  static constexpr bool reference = false;
  static void set(float& m, const nlohmann::json& j, FieldResolver&) {
    if (!j.is_number()) detail::throwFieldType("a number", j);
    m = j.get<float>();
  }
  static nlohmann::json get(const float& m) { return m; }
};
template <>
struct FieldTraits<std::string> {
  static constexpr const char* kind = "string";
  static constexpr bool reference = false;
  static void set(std::string& m, const nlohmann::json& j, FieldResolver&) {
    if (!j.is_string()) detail::throwFieldType("a string", j);
    m = j.get<std::string>();
  }
  static nlohmann::json get(const std::string& m) { return m; }
};
template <>
struct FieldTraits<Vec3> {
  static constexpr const char* kind = "vec3";
  static constexpr bool reference = false;
  static void set(Vec3& m, const nlohmann::json& j, FieldResolver&);
  static nlohmann::json get(const Vec3& m) { return nlohmann::json::array({m.x, m.y, m.z}); }
};
template <>
struct FieldTraits<Color> {
  static constexpr const char* kind = "color";
  static constexpr bool reference = false;
  static void set(Color& m, const nlohmann::json& j, FieldResolver&);  // [r,g,b,a] bytes 0..255
  static nlohmann::json get(const Color& m);
};
template <>
struct FieldTraits<const Sprite*> {
  static constexpr const char* kind = "sprite";
  static constexpr bool reference = false;
  static void set(const Sprite*& m, const nlohmann::json& j, FieldResolver& r) {
    if (j.is_null()) { m = nullptr; return; }
    if (!j.is_string()) detail::throwFieldType("a sprite path", j);
    m = r.sprite(j.get<std::string>());
  }
  static nlohmann::json get(const Sprite* m) {
    return m ? nlohmann::json(detail::spritePath(m)) : nlohmann::json(nullptr);
  }
};
template <>
struct FieldTraits<const Sound*> {
  static constexpr const char* kind = "sound";
  static constexpr bool reference = false;
  static void set(const Sound*& m, const nlohmann::json& j, FieldResolver& r) {
    if (j.is_null()) { m = nullptr; return; }
    if (!j.is_string()) detail::throwFieldType("a sound path", j);
    m = r.sound(j.get<std::string>());
  }
  static nlohmann::json get(const Sound* m) {
    return m ? nlohmann::json(detail::soundPath(m)) : nlohmann::json(nullptr);
  }
};

// References to scene objects and components: set from an object path.
template <class T>
struct FieldTraits<Ref<T>> {
  static constexpr bool isObject = std::is_same_v<T, SceneObject>;
  static constexpr const char* kind = isObject ? "object" : "component";
  static constexpr bool reference = true;
  static void set(Ref<T>& m, const nlohmann::json& j, FieldResolver& r) {
    if (j.is_null()) { m = Ref<T>(); return; }
    if (!j.is_string()) detail::throwFieldType("an object path", j);
    SceneObject* o = r.object(j.get<std::string>());
    if constexpr (isObject) {
      m = Ref<T>(o);
    } else {
      Component* c = detail::findComponentOf(*o, typeid(T));
      if (!c) throw FieldError("object '" + j.get<std::string>() + "' has no component of the required type");
      m = Ref<T>(static_cast<T*>(c));
    }
  }
  static nlohmann::json get(const Ref<T>& m) {
    T* t = m.get();
    if (!t) return nullptr;
    if constexpr (isObject) return detail::objectPathForDump(t);
    else return detail::objectPathForDump(&t->object());
  }
  static void remap(Ref<T>& m, const CloneMap& map) {
    auto it = map.find(m.handle());
    if (it != map.end()) m = Ref<T>(dynamic_cast<T*>(it->second));
  }
};

template <class E>
struct FieldTraits<std::vector<E>> {
  static std::string kindText() { return std::string("list<") + fieldKindName<E>() + ">"; }
  static constexpr bool reference = FieldTraits<E>::reference;
  static void set(std::vector<E>& m, const nlohmann::json& j, FieldResolver& r) {
    if (!j.is_array()) detail::throwFieldType("a list", j);
    std::vector<E> out(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      try {
        FieldTraits<E>::set(out[i], j[i], r);
      } catch (const FieldError& e) {
        throw FieldError("element " + std::to_string(i) + ": " + e.what());
      }
    }
    m = std::move(out);
  }
  static nlohmann::json get(const std::vector<E>& m) {
    nlohmann::json a = nlohmann::json::array();
    for (const E& e : m) a.push_back(FieldTraits<E>::get(e));
    return a;
  }
  static void remap(std::vector<E>& m, const CloneMap& map) {
    if constexpr (FieldTraits<E>::reference)
      for (E& e : m) FieldTraits<E>::remap(e, map);
  }
};


// ---- the builder a type's describe() fills --------------------------------------------

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M>
  TypeBuilder& field(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = fieldKindName<M>();
    f.isReference = FieldTraits<M>::reference;
    f.set = [member](Component& c, const nlohmann::json& j, FieldResolver& r) {
      FieldTraits<M>::set(static_cast<T&>(c).*member, j, r);
      static_cast<T&>(c).noteDrawnPlaceChange();  // the field may be drawn or order the drawing
    };
    f.get = [member](const Component& c) { return FieldTraits<M>::get(static_cast<const T&>(c).*member); };
    if constexpr (FieldTraits<M>::reference)
      f.remap = [member](Component& c, const CloneMap& map) { FieldTraits<M>::remap(static_cast<T&>(c).*member, map); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  TypeBuilder& op(std::string name, void (T::*fn)()) {
    return add(std::move(name), ArgKind::None, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); });
  }
  TypeBuilder& op(std::string name, void (T::*fn)(int)) {
    return add(std::move(name), ArgKind::Int, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<int>(a)); });
  }
  TypeBuilder& op(std::string name, void (T::*fn)(float)) {
    return add(std::move(name), ArgKind::Float, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<float>(a)); });
  }
  TypeBuilder& op(std::string name, void (T::*fn)(bool)) {
    return add(std::move(name), ArgKind::Bool, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<bool>(a)); });
  }
  TypeBuilder& op(std::string name, void (T::*fn)(const std::string&)) {
    return add(std::move(name), ArgKind::String, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<std::string>(a)); });
  }
  TypeBuilder& op(std::string name, void (T::*fn)(SceneObject*)) {
    return add(std::move(name), ArgKind::Object, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(std::get<SceneObject*>(a)); });
  }
  // Two or more arguments of the kinds above (a text as const std::string&).
  template <class A, class B, class... More>
  TypeBuilder& op(std::string name, void (T::*fn)(A, B, More...)) {
    return addWithArgs(std::move(name), fn, std::index_sequence_for<A, B, More...>{});
  }

  // The scenes the operation added last may load (see OperationInfo::leadsTo).
  TypeBuilder& leadsTo(std::function<std::vector<std::string>(const T&, const OpArg&)> scenes) {
    info_.operations.back().leadsTo = [scenes = std::move(scenes)](const Component& c, const OpArg& a) {
      return scenes(static_cast<const T&>(c), a);
    };
    return *this;
  }
  // An operation that always loads the same scenes.
  TypeBuilder& leadsTo(std::vector<std::string> scenes) {
    info_.operations.back().leadsTo = [scenes = std::move(scenes)](const Component&, const OpArg&) { return scenes; };
    return *this;
  }
  // The scenes the type's component goes on to by itself (see TypeInfo::leadsOnItsOwn).
  TypeBuilder& leadsOnItsOwn(std::function<std::vector<std::string>(const T&)> scenes) {
    info_.leadsOnItsOwn = [scenes = std::move(scenes)](const Component& c) { return scenes(static_cast<const T&>(c)); };
    return *this;
  }

 private:
  TypeBuilder& add(std::string name, ArgKind kind, std::function<void(Component&, const OpArg&)> call) {
    info_.operations.push_back({std::move(name), kind, std::move(call)});
    return *this;
  }
  template <class... A, std::size_t... I>
  TypeBuilder& addWithArgs(std::string name, void (T::*fn)(A...), std::index_sequence<I...>) {
    OperationInfo op;
    op.name = std::move(name);
    op.args = {detail::OpArgKind<std::decay_t<A>>::kind...};
    op.arg = op.args.front();
    op.call = [shown = op.name](Component&, const OpArg&) {
      throw FieldError("operation '" + shown + "' takes " + std::to_string(sizeof...(A)) + " arguments");
    };
    op.callWithArgs = [fn](Component& c, const std::vector<OpArg>& a) {
      (static_cast<T&>(c).*fn)(std::get<std::decay_t<A>>(a[I])...);
    };
    info_.operations.push_back(std::move(op));
    return *this;
  }
  TypeInfo& info_;
};

// Registers T under `name` at static-initialisation time (the libraries are linked whole).
template <class T>
struct TypeRegistrar {
  explicit TypeRegistrar(const char* name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
    info->hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    info->create = [] { return std::unique_ptr<Component>(new T()); };
    info->copy = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
    TypeBuilder<T> builder(*info);
    T::describe(builder);
    TypeRegistry::instance().add(std::move(info));
  }
};

}  // namespace engine

#define DRESSUP_CONCAT_INNER(a, b) a##b
#define DRESSUP_CONCAT(a, b) DRESSUP_CONCAT_INNER(a, b)
// Put in exactly one .cpp per component type.
#define DRESSUP_COMPONENT(Type, Name) \
  static const ::engine::TypeRegistrar<Type> DRESSUP_CONCAT(dressup_registrar_, __LINE__){Name};
