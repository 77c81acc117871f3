#pragma once
// Expands a scene's object list: template uses, repeats, "${...}" substitution and
// overrides, into plain ObjectSpecs. Problems go to LoadErrors with the object
// path they concern; expansion carries on so one load reports them all.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/expression.h"
#include "engine/scene/load_errors.h"
#include "engine/scene/object_spec.h"
#include "engine/scene/substitution.h"

namespace engine {

class Resources;
class TemplateLibrary;
struct TemplateDef;

class Expander {
 public:
  static constexpr int kMaxTemplateDepth = 32;
  // Limits that keep crafted content from exhausting the stack (deep trees are
  // built and destroyed recursively) or taking seconds to expand.
  static constexpr int kMaxObjectDepth = 64;
  static constexpr int kMaxObjects = 50000;

  Expander(TemplateLibrary& templates, const Resources& resources, LoadErrors& errors, ExpandedScene& out)
      : templates_(templates), resources_(resources), errors_(errors), out_(out) {}

  // The "objects" array of a scene file.
  void expandScene(const nlohmann::json& objects);

 private:
  // Where the JSON being read was written.
  struct Context {
    std::string parentPath;
    int origin = kSceneFile;
    int depth = 0;  // objects above the ones being read
  };

  void expandList(const nlohmann::json& list, const Scope& scope, const Context& ctx, std::vector<ObjectSpec>& out);
  void expandElement(const nlohmann::json& element, std::size_t index, const Scope& scope, const Context& ctx,
                     std::vector<ObjectSpec>& out);
  std::optional<ObjectSpec> expandObject(const nlohmann::json& object, const std::string& fallbackPath, const Scope& scope,
                                         const Context& ctx, const std::optional<std::string>& name);
  std::optional<ObjectSpec> expandUse(const nlohmann::json& use, const std::string& fallbackPath, const Scope& scope,
                                      const Context& ctx, std::optional<std::string> name);
  void applyPatch(ObjectSpec& spec, const nlohmann::json& patch, const Scope& scope, const Context& ctx,
                  const std::string& path, bool isUse);
  std::optional<ComponentSpec> expandComponent(const nlohmann::json& component, const Scope& scope, const Context& ctx,
                                               const std::string& path);
  // Name, tag, active and transform keys; false if `key` is not one of them.
  bool applyPlainKey(ObjectSpec& spec, const std::string& key, const nlohmann::json& raw, const Scope& scope,
                     const Context& ctx, const std::string& path);
  std::optional<std::string> objectName(const nlohmann::json& raw, const Scope& scope, const Context& ctx,
                                        const std::string& where);
  int originOf(const TemplateDef& def);
  void error(const std::string& path, const Context& ctx, const std::string& what);
  void tooDeep(const Context& ctx);

  TemplateLibrary& templates_;
  const Resources& resources_;
  LoadErrors& errors_;
  ExpandedScene& out_;
  std::vector<std::string> stack_;         // templates being expanded, outermost first
  std::map<std::string, int> originIndex_;  // template name -> index in out_.origins
  std::set<std::string> reportedTemplates_;  // a broken template is reported once per scene
  RepeatBudget budget_;                      // elements all repeats of the scene may generate
  int objectCount_ = 0;
  bool tooMany_ = false;  // past kMaxObjects: expansion stops
  bool reportedDepth_ = false;
};

}  // namespace engine
