/*
 * Loads template files on demand and remembers each outcome by name, success or failure. get()
 * calls readTemplate() for a name it has not seen, stores either the definition or the error text,
 * and then returns or throws from that entry. The returned reference stays valid until clear() or
 * the end of the library, because a unique_ptr inside the map holds the definition.
 */
#include "engine/scene/template_library.h"

#include "engine/resources/resources.h"
#include "engine/scene/json_file.h"

namespace engine {
namespace {

std::unique_ptr<TemplateDef> readTemplate(const std::string& name, const Resources& resources) {
  const std::string label = "template \"" + name + "\"";
  // The empty test comes first because front() needs a character. Names with a subfolder, such as
  // "ui/Item", pass.
  if (name.empty() || name.find("..") != std::string::npos || name.front() == '/')
    throw TemplateError("bad template name \"" + name + "\"");
  const auto file = resources.locate(std::filesystem::path("templates") / (name + ".json"));
  if (!file) throw TemplateError("unknown " + label + ": no templates/" + name + ".json in the content folders");
  const std::string where = label + " (" + file->string() + ")";
  nlohmann::json j;
  try {
    j = readJsonFile(*file);
  } catch (const JsonFileError& e) {
    throw TemplateError(where + ": " + e.what());
  }
  if (!j.is_object()) throw TemplateError(where + ": expected {\"template\", \"params\", \"object\"}");
  // Keys starting with '_' are let through whatever they hold; rfind() with position 0 tests only
  // the start.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "template" && it.key() != "params" && it.key() != "object" && it.key().rfind('_', 0) != 0)
      throw TemplateError(where + ": unknown key '" + it.key() + "'");
  if (j.contains("template") && j["template"] != name)
    throw TemplateError(where + ": file declares \"template\": " + jsonPreview(j["template"]));
  auto def = std::make_unique<TemplateDef>();
  def->name = name;
  def->file = *file;
  if (j.contains("params")) {
    if (!j["params"].is_object()) throw TemplateError(where + ": \"params\" must be an object {P: default or null}");
    def->params = j["params"];
  }
  if (!j.contains("object") || !j["object"].is_object()) throw TemplateError(where + ": needs an \"object\"");
  def->object = std::move(j["object"]);
  return def;
}

}  // namespace

const TemplateDef& TemplateLibrary::get(const std::string& name, const Resources& resources) {
  auto it = cache_.find(name);
  if (it == cache_.end()) {
    Entry e;
    // Counts attempts, so a name that is refused before any file is opened counts too.
    ++filesRead_;
    try {
      e.def = readTemplate(name, resources);
    } catch (const TemplateError& err) {
      e.error = err.what();
    }
    it = cache_.emplace(name, std::move(e)).first;
  }
  if (!it->second.def) throw TemplateError(it->second.error);
  return *it->second.def;
}

}  // namespace engine
