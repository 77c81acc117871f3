/*
 * Keeps the ordered list of scenes and records which ones are wanted; no scene is switched here. A
 * direct request sits in one slot until takeDirectRequest() empties it. A background load becomes
 * an AsyncLoad shared by the caller and the async list. An entry's position in the list is its
 * build index.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/scene.h"
#include "engine/log/log.h"

namespace engine {

// Defined here, where Scene is a complete type, because the unique_ptr member has to delete it.
AsyncLoad::~AsyncLoad() = default;

// The step captures this source as well as the scene and runtime, so the source must outlive the
// returned steps.
std::vector<SceneLoadStep> SceneSource::loadSteps(Scene& scene, Runtime& runtime) {
  return {SceneLoadStep{[this, &scene, &runtime] {
    build(scene, runtime);
    return true;
  }, {}}};
}

// Adding a known name swaps the source in place, so build indices stay as they were.
void SceneManager::add(std::string name, std::shared_ptr<SceneSource> source) {
  for (auto& e : entries_)
    if (e.name == name) {
      e.source = std::move(source);
      return;
    }
  entries_.push_back({std::move(name), std::move(source)});
}

std::optional<int> SceneManager::index(const std::string& name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<std::string> SceneManager::nameAt(int buildIndex) const {
  if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= entries_.size()) return std::nullopt;
  return entries_[static_cast<std::size_t>(buildIndex)].name;
}

SceneSource* SceneManager::source(const std::string& name) const {
  for (auto& e : entries_)
    if (e.name == name) return e.source.get();
  return nullptr;
}

// An unknown name leaves an earlier pending request untouched.
void SceneManager::load(const std::string& name) {
  if (!has(name)) {
    log().error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    return;
  }
  request_ = name;  // the last request of a frame wins
}

void SceneManager::load(int buildIndex) {
  if (auto n = nameAt(buildIndex)) {
    load(*n);
  } else {
    log().error("Cannot load scene: invalid build index " + std::to_string(buildIndex));
  }
}

// Never returns null: an unknown name yields an operation already done and failed, which is not
// queued.
std::shared_ptr<AsyncLoad> SceneManager::loadAsync(const std::string& name) {
  auto op = std::make_shared<AsyncLoad>();
  op->scene = name;
  if (!has(name)) {
    log().error("Scene '" + name + "' couldn't be loaded because it has not been added to the build settings");
    op->failed = true;
    op->isDone = true;
    return op;
  }
  async_.push_back(op);
  return op;
}

std::optional<std::string> SceneManager::takeDirectRequest() {
  auto r = std::move(request_);
  // A moved-from optional still holds a value, so without the reset the request would be taken
  // again.
  request_.reset();
  return r;
}

}  // namespace engine
