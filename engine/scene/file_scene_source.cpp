#include "engine/scene/file_scene_source.h"

#include <chrono>
#include <set>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/resources/texture_preparer.h"
#include "engine/resources/resources.h"
#include "engine/scene/expander.h"
#include "engine/scene/json_file.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/shared_expansions.h"
#include "engine/ui/drawn_sprite_sizes.h"

namespace engine {
namespace {

// The path is relative, for lookup in the content folders: "menu" gives scenes/menu.json.
std::filesystem::path sceneFile(const std::string& name) { return std::filesystem::path("scenes") / (name + ".json"); }

std::string folderList(const Resources& resources) {
  std::string s;
  for (const auto& d : resources.contentDirs()) s += (s.empty() ? "" : ", ") + d.string();
  return s.empty() ? "none configured" : s;
}

}  // namespace

// Given no library, the source creates its own, so templates_ can be dereferenced without a check.
FileSceneSource::FileSceneSource(std::shared_ptr<TemplateLibrary> templates)
    : templates_(templates ? std::move(templates) : std::make_shared<TemplateLibrary>()) {}

namespace {

// Returns an object that has an "objects" key, or throws. LoadErrors needs the located path, so it
// is created here and handed back: errorsOwner keeps it alive and errorsOut points to it for the
// later stages. A scene with no file throws before either is set.
nlohmann::json readSceneFile(Resources& resources, const std::string& name, LoadErrors*& errorsOut,
                             std::unique_ptr<LoadErrors>& errorsOwner) {
  const auto file = resources.locate(sceneFile(name));
  if (!file)
    throw SceneLoadError("scene \"" + name + "\": no " + sceneFile(name).string() + " in the content folders (" +
                         folderList(resources) + ")");
  errorsOwner = std::make_unique<LoadErrors>(name, *file);
  LoadErrors& errors = *errorsOwner;
  errorsOut = &errors;
  nlohmann::json j;
  try {
    j = readJsonFile(*file);
  } catch (const JsonFileError& e) {
    errors.add(e.what());
    // This throws for certain, as an error was just added; the code below relies on j having been
    // read.
    errors.throwIfAny();
  }
  if (!j.is_object()) {
    errors.add("a scene file is {\"scene\": NAME, \"objects\": [...]}");
    errors.throwIfAny();
  }
  // Keys that begin with '_' are ignored, which leaves room for notes. These checks add errors
  // without stopping, so a misspelt "objects" is reported both as an unknown key and as a missing
  // list.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "scene" && it.key() != "objects" && it.key().rfind('_', 0) != 0)
      errors.add("unknown top-level key \"" + it.key() + "\"");
  if (j.contains("scene") && j["scene"] != name) errors.add("file declares \"scene\": " + jsonPreview(j["scene"]));
  if (!j.contains("objects")) errors.add("no \"objects\" list");
  errors.throwIfAny();
  return j;
}

// The images the objects of a built scene show, at the size they are drawn (single
// sprite fields; sprite lists hold what may be shown later and are left to be
// decoded when drawn).
std::vector<SpriteUse> shownSprites(Scene& scene, Resources& resources) { return drawnSpriteSizes(scene.root(), resources); }

// Sprites decoded per frame, well under a 60 Hz frame: a count rather than a time budget, so that how many
// frames a load takes does not depend on the machine (a recorded session replays
// with the same frames).
constexpr std::size_t kDecodedPerStep = 3;
// Objects (or reference fields) built per step: a level's 1,200 objects take
// about 14 ms on a first load (each new image's header is read), so a few frames.
constexpr std::size_t kBuiltPerStep = 300;
// With workers preparing the images, the frame's share of collecting what they made.
constexpr auto kDecodeBudget = std::chrono::milliseconds(6);

struct StagedFileLoad {
  std::unique_ptr<LoadErrors> errorsOwner;
  LoadErrors* errors = nullptr;
  nlohmann::json file;
  ExpandedScene specs;
  std::shared_ptr<const SharedExpansion> shared;  // when set, what the builder builds instead of specs
  std::unique_ptr<SceneBuilder> builder;  // building built(), a step at a time
  std::vector<SpriteUse> toDecode;
  std::size_t decoded = 0;
  const ExpandedScene& built() const { return shared ? shared->specs : specs; }
};

// With RuntimeOptions::shareSceneExpansions, the process's expansion of the scene
// (made by the first runtime to load it) and its errors record; false otherwise.
// The load keeps its steps either way, so it takes the same frames.
bool takeSharedExpansion(StagedFileLoad& load, const std::string& key, const std::string& scene) {
  if (key.empty()) return false;
  load.shared = findSharedExpansion(key);
  if (!load.shared) return false;
  load.errorsOwner = std::make_unique<LoadErrors>(scene, load.shared->file);
  load.errors = load.errorsOwner.get();
  return true;
}
void shareExpansion(StagedFileLoad& load, const std::string& key) {
  if (key.empty()) return;
  auto kept = std::make_shared<SharedExpansion>(SharedExpansion{load.errors->file(), std::move(load.specs)});
  load.specs = {};
  keepSharedExpansion(key, kept);
  load.shared = std::move(kept);
}
std::string expansionKeyOf(Runtime& runtime, const std::string& scene) {
  return runtime.options().shareSceneExpansions ? sharedExpansionKey(runtime.resources().contentDirs(), scene) : "";
}

}  // namespace

void FileSceneSource::build(Scene& scene, Runtime& runtime) {
  Resources& resources = runtime.resources();
  const std::string key = expansionKeyOf(runtime, scene.name());
  StagedFileLoad load;
  if (!takeSharedExpansion(load, key, scene.name())) {
    nlohmann::json j = readSceneFile(resources, scene.name(), load.errors, load.errorsOwner);
    Expander(*templates_, resources, *load.errors, load.specs).expandScene(j["objects"]);
    load.errors->throwIfAny();
    shareExpansion(load, key);
  }
  SceneBuilder(resources, *load.errors, load.built()).build(scene.root());
  load.errors->throwIfAny();
}

std::vector<SceneLoadStep> FileSceneSource::loadSteps(Scene& scene, Runtime& runtime) {
  auto load = std::make_shared<StagedFileLoad>();
  Resources& resources = runtime.resources();
  std::vector<SceneLoadStep> steps;
  const std::string key = expansionKeyOf(runtime, scene.name());
  steps.push_back({[load, &scene, &resources, key] {
    if (!takeSharedExpansion(*load, key, scene.name()))
      load->file = readSceneFile(resources, scene.name(), load->errors, load->errorsOwner);
    return true;
  }, {}});
  steps.push_back({[this, load, &resources, key] {
    if (load->shared) return true;
    Expander(*templates_, resources, *load->errors, load->specs).expandScene(load->file["objects"]);
    load->errors->throwIfAny();
    load->file = nullptr;
    shareExpansion(*load, key);
    return true;
  }, {}});
  steps.push_back({[load, &scene, &resources] {
    if (!load->builder) {
      load->builder = std::make_unique<SceneBuilder>(resources, *load->errors, load->built());
      load->builder->begin(scene.root());
    }
    if (!load->builder->step(kBuiltPerStep)) return false;
    load->builder.reset();
    load->errors->throwIfAny();
    load->specs = {};
    load->shared = nullptr;
    return true;
  }, {}});
  if (runtime.options().decodeImagesWhileLoading) {
    // The window's preparer (if any) decodes on its workers; the runtime outlives its loads.
    steps.push_back({[load, &scene, &resources, &runtime, started = false]() mutable {
      TexturePreparer* preparer = runtime.texturePreparer();
      if (!started) {
        load->toDecode = shownSprites(scene, resources);
        if (preparer) preparer->request(load->toDecode);
        started = true;
      }
      if (preparer) return preparer->collect(std::chrono::steady_clock::now() + kDecodeBudget);
      for (std::size_t n = 0; n < kDecodedPerStep && load->decoded < load->toDecode.size(); ++n)
        load->toDecode[load->decoded++].sprite->pixels();
      return load->decoded >= load->toDecode.size();
    }, [load, &runtime] {
      if (TexturePreparer* preparer = runtime.texturePreparer()) return preparer->progress();
      return load->toDecode.empty() ? 0.0f : static_cast<float>(load->decoded) / static_cast<float>(load->toDecode.size());
    }});
  }
  return steps;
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
    // A repeated name is reported as such without a second file lookup. Bad names still enter the
    // list, but any recorded problem makes the function throw below, so they do not reach the
    // caller.
    if (!seen.insert(name).second) problems += at + "scene \"" + name + "\" is listed twice";
    else if (!resources.locate(sceneFile(name))) problems += at + "scene \"" + name + "\" has no file " + sceneFile(name).string();
    names.push_back(name);
  }
  if (!problems.empty()) throw SceneLoadError(where + " has errors:" + problems);
  return names;
}

void registerBuildList(SceneManager& scenes, Resources& resources) {
  auto templates = std::make_shared<TemplateLibrary>();
  // The whole list is read and checked before the first add, so a faulty list registers no scene.
  for (const std::string& name : readBuildList(resources)) scenes.add(name, std::make_shared<FileSceneSource>(templates));
}

}  // namespace engine
