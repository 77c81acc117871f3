#include "engine/scene/file_scene_source.h"

#include <set>

#include "engine/core/runtime.h"
#include "engine/scene/expander.h"
#include "engine/scene/json_file.h"
#include "engine/scene/scene_builder.h"

namespace engine {
namespace {

std::filesystem::path sceneFile(const std::string& name) { return std::filesystem::path("scenes") / (name + ".json"); }

std::string folderList(const Resources& resources) {
  std::string s;
  for (const auto& d : resources.contentDirs()) s += (s.empty() ? "" : ", ") + d.string();
  return s.empty() ? "none configured" : s;
}

}  // namespace

FileSceneSource::FileSceneSource(std::shared_ptr<TemplateLibrary> templates)
    : templates_(templates ? std::move(templates) : std::make_shared<TemplateLibrary>()) {}

void FileSceneSource::build(Scene& scene, Runtime& runtime) {
  Resources& resources = runtime.resources();
  const std::string& name = scene.name();
  const auto file = resources.locate(sceneFile(name));
  if (!file)
    throw SceneLoadError("scene \"" + name + "\": no " + sceneFile(name).string() + " in the content folders (" +
                         folderList(resources) + ")");
  LoadErrors errors(name, *file);
  nlohmann::json j;
  try {
    j = readJsonFile(*file);
  } catch (const JsonFileError& e) {
    errors.add(e.what());
    errors.throwIfAny();
  }
  if (!j.is_object()) {
    errors.add("a scene file is {\"scene\": NAME, \"objects\": [...]}");
    errors.throwIfAny();
  }
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "scene" && it.key() != "objects" && it.key().rfind('_', 0) != 0)
      errors.add("unknown top-level key \"" + it.key() + "\"");
  if (j.contains("scene") && j["scene"] != name) errors.add("file declares \"scene\": " + jsonPreview(j["scene"]));
  if (!j.contains("objects")) errors.add("no \"objects\" list");
  errors.throwIfAny();

  ExpandedScene specs;
  Expander(*templates_, resources, errors, specs).expandScene(j["objects"]);
  errors.throwIfAny();
  SceneBuilder(resources, errors, specs).build(scene.root());
  errors.throwIfAny();
}

std::vector<std::string> readBuildList(const Resources& resources) {
  const auto file = resources.locate("scenes/build.json");
  if (!file) throw SceneLoadError("no build list: scenes/build.json is in none of the content folders (" + folderList(resources) + ")");
  const std::string where = "build list (" + file->string() + ")";
  nlohmann::json j;
  try {
    j = readJsonFile(*file);
  } catch (const JsonFileError& e) {
    throw SceneLoadError(where + ": " + e.what());
  }
  if (!j.is_array()) throw SceneLoadError(where + ": expected a list of scene names");
  std::vector<std::string> names;
  std::set<std::string> seen;
  std::string problems;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::string at = "\n  " + where + ": element " + std::to_string(i) + ": ";
    if (!j[i].is_string() || j[i].get<std::string>().empty()) {
      problems += at + "expected a scene name, got " + jsonPreview(j[i]);
      continue;
    }
    const std::string name = j[i].get<std::string>();
    if (!seen.insert(name).second) problems += at + "scene \"" + name + "\" is listed twice";
    else if (!resources.locate(sceneFile(name))) problems += at + "scene \"" + name + "\" has no file " + sceneFile(name).string();
    names.push_back(name);
  }
  if (!problems.empty()) throw SceneLoadError(where + " has errors:" + problems);
  return names;
}

void registerBuildList(SceneManager& scenes, Resources& resources) {
  auto templates = std::make_shared<TemplateLibrary>();
  for (const std::string& name : readBuildList(resources)) scenes.add(name, std::make_shared<FileSceneSource>(templates));
}

}  // namespace engine
