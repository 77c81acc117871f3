/*
 * Expands a scene's JSON into a tree of ObjectSpec, resolving repeats, template uses and
 * expressions on the way. Lists go to expandList, which hands each element to expandElement; that
 * unrolls repeats and passes single objects to expandObject, which recurses into children or moves
 * to expandUse for a template. Scope carries the variables visible at a point, while Context
 * carries the parent path, the origin for messages and the nesting depth. Problems are collected
 * in errors_ and usually cost just the element or key at fault, so one run can report many. The
 * expression budget, object count and template stack are shared by the whole run.
 */
#include "engine/scene/expander.h"

#include <algorithm>

#include "engine/scene/json_file.h"
#include "engine/scene/substitution.h"
#include "engine/scene/template_library.h"

namespace engine {
namespace {

std::string join(const std::string& parent, const std::string& name) { return parent.empty() ? name : parent + "/" + name; }

bool isComment(const std::string& key) { return !key.empty() && key.front() == '_'; }

std::string shown(const nlohmann::json& v) { return jsonPreview(v); }

// [x, y] or [x, y, z]; a missing z is `z`.
std::optional<Vec3> vectorOf(const nlohmann::json& v, float z) {
  // Refuses the whole value if one entry is not a number, so callers never see a half-read vector.
  if (!v.is_array() || v.size() < 2 || v.size() > 3) return std::nullopt;
  for (const auto& e : v)
    if (!e.is_number()) return std::nullopt;
  return Vec3{v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : z};
}

// Follows names below `root` ("" or "." is the root itself).
ObjectSpec* findSpec(ObjectSpec& root, const std::string& path) {
  // Empty and "." parts stay on the current object, so "Body//./Arm" and "Body/Arm/" both lead to
  // Arm below Body. Among siblings of the same name the first one wins. The result points into a
  // children vector and is good only until that vector changes.
  ObjectSpec* cur = &root;
  std::size_t start = 0;
  while (cur && start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty() && part != ".") {
      auto it = std::find_if(cur->children.begin(), cur->children.end(), [&](const ObjectSpec& c) { return c.name == part; });
      cur = it == cur->children.end() ? nullptr : &*it;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return cur;
}

}  // namespace

void Expander::error(const std::string& path, const Context& ctx, const std::string& what) {
  // A negative origin means the text belongs to no template, and the message then names the object
  // path alone.
  const std::string origin = ctx.origin >= 0 ? out_.origins[static_cast<std::size_t>(ctx.origin)] : std::string();
  errors_.add((path.empty() ? std::string("scene objects") : objectWhere(path, origin)) + ": " + what);
}

int Expander::originOf(const TemplateDef& def) {
  // The index is taken before the push, so it is the place the new entry is about to fill. A
  // template used again finds its name in the map and shares that entry.
  auto [it, added] = originIndex_.emplace(def.name, static_cast<int>(out_.origins.size()));
  if (added) out_.origins.push_back("template \"" + def.name + "\" (" + def.file.string() + ")");
  return it->second;
}

void Expander::expandScene(const nlohmann::json& objects) {
  const Scope top;
  expandList(objects, top, Context{}, out_.objects);
}

void Expander::expandList(const nlohmann::json& list, const Scope& scope, const Context& ctx, std::vector<ObjectSpec>& out) {
  if (!list.is_array()) {
    error(ctx.parentPath, ctx, "expected a list of objects, got " + shown(list));
    return;
  }
  // The check stands here because each level of children comes through a list. A list at exactly
  // kMaxObjectDepth is still expanded; the next level down is dropped.
  if (ctx.depth > kMaxObjectDepth) {
    tooDeep(ctx);
    return;
  }
  // tooMany_ stops this loop at every level of the recursion, so the object limit is reported once
  // instead of for each remaining element.
  for (std::size_t i = 0; i < list.size() && !tooMany_; ++i) expandElement(list[i], i, scope, ctx, out);
}

void Expander::tooDeep(const Context& ctx) {
  // Many branches can hit the limit in one scene; the first is reported and the others are cut
  // without a message.
  if (reportedDepth_) return;
  reportedDepth_ = true;
  error(ctx.parentPath, ctx, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
}

void Expander::expandElement(const nlohmann::json& element, std::size_t index, const Scope& scope, const Context& ctx,
                             std::vector<ObjectSpec>& out) {
  // Stands in for the path until a name is known: the third element below "Room" is "Room/#2". All
  // copies made by a repeat share the index of the repeat itself.
  const std::string fallback = join(ctx.parentPath, "#" + std::to_string(index));
  if (element.is_object() && element.contains("repeat")) {
    for (auto it = element.begin(); it != element.end(); ++it)
      if (it.key() != "repeat" && it.key() != "object" && !isComment(it.key())) {
        error(fallback, ctx, "a repeat has only \"repeat\" and \"object\", not \"" + it.key() + "\"");
        return;
      }
    if (!element.contains("object")) {
      error(fallback, ctx, "a repeat needs an \"object\"");
      return;
    }
    RepeatRange range;
    try {
      range = parseRepeat(element["repeat"], scope);
      // The whole count is charged before the first copy is made, so when this throws the repeat
      // adds no objects at all.
      budget_.spend(range.count());
    } catch (const ExpressionError& e) {
      error(fallback, ctx, e.what());
      return;
    }
    // One scope serves all rounds, with set() giving the variable its new value each time. Its
    // parent is the surrounding scope, so an inner repeat can use the variable of an outer one.
    Scope inner(&scope);
    for (std::int64_t k = 0; k < range.count() && !tooMany_; ++k) {
      inner.set(range.var, range.at(k));
      // The object may be another repeat: 2 rows around 3 columns append 6 objects to the same
      // list, without adding to the depth.
      expandElement(element["object"], index, inner, ctx, out);
    }
    return;
  }
  if (auto spec = expandObject(element, fallback, scope, ctx, std::nullopt)) out.push_back(std::move(*spec));
}

std::optional<std::string> Expander::objectName(const nlohmann::json& raw, const Scope& scope, const Context& ctx,
                                                const std::string& where) {
  nlohmann::json v;
  try {
    v = substitute(raw, scope, budget_);
  } catch (const ExpressionError& e) {
    error(where, ctx, std::string("\"name\": ") + e.what());
    return std::nullopt;
  }
  // Lets an expression that yields a number serve as a name: 3 becomes "3".
  if (v.is_number()) v = v.dump();
  if (!v.is_string() || v.get<std::string>().empty()) {
    error(where, ctx, "\"name\" must be a non-empty text, got " + shown(v));
    return std::nullopt;
  }
  // '/' separates names in object paths, so findSpec could never reach an object with one in its
  // name.
  if (v.get<std::string>().find('/') != std::string::npos) {
    error(where, ctx, "\"name\" must not contain '/': " + shown(v));
    return std::nullopt;
  }
  return v.get<std::string>();
}

std::optional<ObjectSpec> Expander::expandObject(const nlohmann::json& object, const std::string& fallbackPath,
                                                 const Scope& scope, const Context& ctx,
                                                 const std::optional<std::string>& name) {
  if (!object.is_object()) {
    error(fallbackPath, ctx, "expected an object, got " + shown(object));
    return std::nullopt;
  }
  // Comes before the count below, so a use is not counted itself; the template's body is, when
  // expandUse sends it back through here.
  if (object.contains("use")) return expandUse(object, fallbackPath, scope, ctx, name);
  if (object.contains("repeat")) {
    error(fallbackPath, ctx, "a repeat may only stand in a list of objects");
    return std::nullopt;
  }
  if (++objectCount_ > kMaxObjects) {
    tooMany_ = true;
    error(fallbackPath, ctx, "the scene has more than " + std::to_string(kMaxObjects) + " objects");
    return std::nullopt;
  }
  ObjectSpec spec;
  spec.origin = ctx.origin;
  // A name given at the use wins, and the template's own "name" is then not even evaluated.
  if (name) {
    spec.name = *name;
  } else if (!object.contains("name")) {
    error(fallbackPath, ctx, "object has no \"name\"");
    return std::nullopt;
  } else if (auto n = objectName(object["name"], scope, ctx, fallbackPath)) {
    spec.name = *n;
  } else {
    return std::nullopt;
  }
  const std::string path = join(ctx.parentPath, spec.name);
  // From here on a bad key is reported and skipped, and the object is kept with whatever else
  // could be read.
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    if (key == "name" || isComment(key)) continue;
    if (applyPlainKey(spec, key, it.value(), scope, ctx, path)) continue;
    if (key == "components") {
      if (!it.value().is_array()) {
        error(path, ctx, "\"components\" must be a list, got " + shown(it.value()));
        continue;
      }
      for (const auto& c : it.value())
        if (auto comp = expandComponent(c, scope, ctx, path)) spec.components.push_back(std::move(*comp));
    } else if (key == "children") {
      // Children keep the scope and origin of their parent; just the path and the depth move on.
      Context inner = ctx;
      inner.parentPath = path;
      ++inner.depth;
      expandList(it.value(), scope, inner, spec.children);
    } else {
      error(path, ctx, "unknown key \"" + key + "\" (an object has name, tag, active, position, rotation, scale, size, components, children)");
    }
  }
  return spec;
}

// Returns false only for a key that is not its own, which the caller must then handle. A bad value
// also returns true: it has been reported, and the field keeps what it held, which in a patch is
// the template's value.
bool Expander::applyPlainKey(ObjectSpec& spec, const std::string& key, const nlohmann::json& raw, const Scope& scope,
                             const Context& ctx, const std::string& path) {
  static const char* const kKeys[] = {"tag", "active", "position", "rotation", "scale", "size"};
  if (std::none_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return key == k; })) return false;
  nlohmann::json v;
  try {
    v = substitute(raw, scope, budget_);
  } catch (const ExpressionError& e) {
    error(path, ctx, "\"" + key + "\": " + e.what());
    return true;
  }
  auto bad = [&](const char* expected) { error(path, ctx, "\"" + key + "\": expected " + expected + ", got " + shown(v)); };
  if (key == "tag") {
    if (v.is_string()) spec.tag = v.get<std::string>();
    else bad("a text");
  } else if (key == "active") {
    if (v.is_boolean()) spec.active = v.get<bool>();
    else bad("true or false");
  } else if (key == "size") {
    // vectorOf also accepts three numbers, so the length is checked again: [4, 2] is a size, [4,
    // 2, 1] is not.
    if (auto s = vectorOf(v, 0); s && v.size() == 2) spec.size = Vec2{s->x, s->y};
    else bad("[width, height]");
  } else {
    // A missing z must leave that axis unchanged, so it is 1 for a scale and 0 otherwise: scale
    // [2, 2] becomes (2, 2, 1).
    auto vec = vectorOf(v, key == "scale" ? 1.0f : 0.0f);
    if (!vec) bad("[x, y] or [x, y, z]");
    else if (key == "position") spec.position = *vec;
    else if (key == "rotation") spec.rotation = *vec;
    else spec.scale = *vec;
  }
  return true;
}

std::optional<ComponentSpec> Expander::expandComponent(const nlohmann::json& component, const Scope& scope,
                                                       const Context& ctx, const std::string& path) {
  if (!component.is_object() || !component.contains("type")) {
    error(path, ctx, "a component is {\"type\": NAME, FIELD: VALUE...}, got " + shown(component));
    return std::nullopt;
  }
  ComponentSpec spec;
  spec.origin = ctx.origin;
  try {
    const nlohmann::json type = substitute(component["type"], scope, budget_);
    // Thrown so that the catch below reports it with the same prefix as a failed expression.
    if (!type.is_string()) throw ExpressionError("expected a text, got " + shown(type));
    spec.type = type.get<std::string>();
  } catch (const ExpressionError& e) {
    error(path, ctx, std::string("component \"type\": ") + e.what());
    return std::nullopt;
  }
  for (auto it = component.begin(); it != component.end(); ++it) {
    const std::string& key = it.key();
    if (key == "type" || isComment(key)) continue;
    // The try sits inside the loop, so a bad field is left out while the component and its other
    // fields stay. A bad "type" above drops the whole component.
    try {
      nlohmann::json v = substitute(it.value(), scope, budget_);
      if (key == "enabled") {
        if (!v.is_boolean()) throw ExpressionError("expected true or false, got " + shown(v));
        spec.enabled = v.get<bool>();
      } else {
        spec.fields.push_back({key, std::move(v), ctx.origin});
      }
    } catch (const ExpressionError& e) {
      error(path, ctx, "component \"" + spec.type + "\" field \"" + key + "\": " + e.what());
    }
  }
  return spec;
}

std::optional<ObjectSpec> Expander::expandUse(const nlohmann::json& use, const std::string& fallbackPath, const Scope& scope,
                                              const Context& ctx, std::optional<std::string> name) {
  std::string templateName;
  try {
    const nlohmann::json n = substitute(use["use"], scope, budget_);
    if (!n.is_string()) throw ExpressionError("expected a template name, got " + shown(n));
    templateName = n.get<std::string>();
  } catch (const ExpressionError& e) {
    error(fallbackPath, ctx, std::string("\"use\": ") + e.what());
    return std::nullopt;
  }
  // The instance's own name, given where it is used, names it in every message below.
  if (!name && use.contains("name")) {
    name = objectName(use["name"], scope, ctx, fallbackPath);
    if (!name) return std::nullopt;
  }
  const std::string where = name ? join(ctx.parentPath, *name) : fallbackPath;

  const TemplateDef* def = nullptr;
  try {
    def = &templates_.get(templateName, resources_);
  } catch (const TemplateError& e) {
    // A template that cannot be loaded may be used in many places; the error is shown for the
    // first and the other uses are dropped silently.
    if (reportedTemplates_.insert(templateName).second) error(where, ctx, e.what());
    return std::nullopt;
  }
  // stack_ holds the templates whose bodies are being expanded right now. With A and B on it, a
  // use of A ends here with the chain "A -> B -> A" instead of recursing forever.
  if (std::find(stack_.begin(), stack_.end(), templateName) != stack_.end() ||
      stack_.size() >= static_cast<std::size_t>(kMaxTemplateDepth)) {
    std::string chain;
    for (const auto& s : stack_) chain += s + " -> ";
    error(where, ctx, "template \"" + templateName + "\" uses itself (" + chain + templateName + ")");
    return std::nullopt;
  }

  // Arguments are evaluated where the template is used; the body sees only its params.
  Scope params;
  // Defaults go in first so that "with" can replace them. A null default marks a required param:
  // with {"w": null, "h": 2}, passing w = 5 gives w = 5 and h = 2, and leaving w out is an error.
  for (auto it = def->params.begin(); it != def->params.end(); ++it)
    if (!it.value().is_null()) params.set(it.key(), it.value());
  // Argument errors are gathered here, so a use with several wrong params reports them together
  // before it is given up.
  bool ok = true;
  if (use.contains("with")) {
    const nlohmann::json& with = use["with"];
    if (!with.is_object()) {
      error(where, ctx, "\"with\" must be an object {PARAM: VALUE}, got " + shown(with));
      return std::nullopt;
    }
    for (auto it = with.begin(); it != with.end(); ++it) {
      if (!def->params.contains(it.key())) {
        std::string known;
        for (auto p = def->params.begin(); p != def->params.end(); ++p) known += (known.empty() ? "" : ", ") + p.key();
        error(where, ctx, "template \"" + templateName + "\" has no param \"" + it.key() + "\"" +
                              (known.empty() ? std::string(" (it takes none)") : " (params: " + known + ")"));
        ok = false;
        continue;
      }
      try {
        params.set(it.key(), substitute(it.value(), scope, budget_));
      } catch (const ExpressionError& e) {
        error(where, ctx, "\"with\" \"" + it.key() + "\": " + e.what());
        ok = false;
      }
    }
  }
  // Looks for the key and not its value, so an argument that evaluates to null still counts as
  // given.
  for (auto it = def->params.begin(); it != def->params.end(); ++it)
    if (it.value().is_null() && !(use.contains("with") && use["with"].is_object() && use["with"].contains(it.key()))) {
      error(where, ctx, "template \"" + templateName + "\" needs param \"" + it.key() + "\"");
      ok = false;
    }
  if (!ok) return std::nullopt;

  // The instance takes the place of the use in its list, so parent path and depth stay as they
  // are; the origin changes, making errors in the body name the template.
  Context inner{ctx.parentPath, originOf(*def), ctx.depth};
  stack_.push_back(templateName);
  std::optional<ObjectSpec> root = expandObject(def->object, where, params, inner, name);
  // Popped before the patches below, so a template may appear again in the "addChildren" of its
  // own instance without counting as a loop.
  stack_.pop_back();
  if (!root) return std::nullopt;
  root->templateRoot = true;

  // Built anew because the name may have come from the template's body.
  const std::string path = join(ctx.parentPath, root->name);
  // Runs after the body so that its values win, and with the caller's scope and context:
  // expressions see the variables at the use, not the params, and errors point there.
  applyPatch(*root, use, scope, ctx, path, /*isUse=*/true);
  if (use.contains("overrides")) {
    const nlohmann::json& overrides = use["overrides"];
    if (!overrides.is_object()) {
      error(path, ctx, "\"overrides\" must be an object {\"Relative/Path\": CHANGES}, got " + shown(overrides));
      return root;
    }
    // Targets are looked up one by one in the tree as patched so far, so an override can also
    // reach objects that "addChildren" has just added.
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
      std::string rel;
      try {
        const nlohmann::json k = substituteString(it.key(), scope);
        rel = k.is_string() ? k.get<std::string>() : k.dump();
      } catch (const ExpressionError& e) {
        error(path, ctx, "override \"" + it.key() + "\": " + e.what());
        continue;
      }
      ObjectSpec* target = findSpec(*root, rel);
      if (!target) {
        error(path, ctx, "override \"" + rel + "\": template \"" + templateName + "\" has no object at that path");
        continue;
      }
      applyPatch(*target, it.value(), scope, ctx, rel.empty() || rel == "." ? path : join(path, rel), false);
    }
  }
  return root;
}

void Expander::applyPatch(ObjectSpec& spec, const nlohmann::json& patch, const Scope& scope, const Context& ctx,
                          const std::string& path, bool isUse) {
  if (!patch.is_object()) {
    error(path, ctx, "an override is an object of changes, got " + shown(patch));
    return;
  }
  for (auto it = patch.begin(); it != patch.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& value = it.value();
    if (isComment(key)) continue;
    // expandUse has dealt with these already. In an override they are not skipped: "name" renames
    // the object and the other three are unknown keys.
    if (isUse && (key == "use" || key == "with" || key == "overrides" || key == "name")) continue;
    if (applyPlainKey(spec, key, value, scope, ctx, path)) continue;
    if (key == "name") {
      if (auto n = objectName(value, scope, ctx, path)) spec.name = *n;
    } else if (key == "components") {
      if (!value.is_object()) {
        error(path, ctx, "\"components\" of an override is {TYPE: {FIELD: VALUE}}; to add components use \"addComponents\"");
        continue;
      }
      for (auto c = value.begin(); c != value.end(); ++c) {
        // Matches the first component of that type; a second one of the same type is out of an
        // override's reach.
        auto comp = std::find_if(spec.components.begin(), spec.components.end(),
                                 [&](const ComponentSpec& s) { return s.type == c.key(); });
        if (comp == spec.components.end()) {
          error(path, ctx, "override: no component \"" + c.key() + "\" to change (to add one use \"addComponents\")");
          continue;
        }
        if (!c.value().is_object()) {
          error(path, ctx, "override of component \"" + c.key() + "\" must be {FIELD: VALUE}, got " + shown(c.value()));
          continue;
        }
        for (auto f = c.value().begin(); f != c.value().end(); ++f) {
          if (isComment(f.key())) continue;
          try {
            nlohmann::json v = substitute(f.value(), scope, budget_);
            if (f.key() == "enabled") {
              if (!v.is_boolean()) throw ExpressionError("expected true or false, got " + shown(v));
              comp->enabled = v.get<bool>();
              continue;
            }
            // Replaces the old value as a whole, without merging lists or objects, and carries the
            // origin of the patch, since the value now comes from there.
            FieldSpec field{f.key(), std::move(v), ctx.origin};
            auto old = std::find_if(comp->fields.begin(), comp->fields.end(), [&](const FieldSpec& s) { return s.name == f.key(); });
            if (old != comp->fields.end()) *old = std::move(field);
            else comp->fields.push_back(std::move(field));
          } catch (const ExpressionError& e) {
            error(path, ctx, "component \"" + c.key() + "\" field \"" + f.key() + "\": " + e.what());
          }
        }
      }
    } else if (key == "addComponents") {
      if (!value.is_array()) {
        error(path, ctx, "\"addComponents\" must be a list, got " + shown(value));
        continue;
      }
      for (const auto& c : value)
        if (auto comp = expandComponent(c, scope, ctx, path)) spec.components.push_back(std::move(*comp));
    } else if (key == "addChildren") {
      // Added children are expanded in the patch's scope, so they see the variables at the use and
      // not the template's params.
      Context inner = ctx;
      inner.parentPath = path;
      ++inner.depth;
      expandList(value, scope, inner, spec.children);
    } else if (key == "children") {
      error(path, ctx, "a template instance's \"children\" come from the template; use \"addChildren\"");
    } else {
      error(path, ctx, "unknown key \"" + key + "\" in a template use or override");
    }
  }
}

}  // namespace engine
