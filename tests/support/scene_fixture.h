#pragma once
// Scene-file tests: a temporary content folder (scenes/, templates/, sprites/), a
// runtime that reads it, and a probe component with a field of every kind.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/binding.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/platform/content_dirs.h"
#include "engine/render/image.h"
#include "engine/scene/file_scene_source.h"

namespace testing_support {

// The game's own content folders (generated first, then the source tree's).
inline std::vector<std::filesystem::path> shippedContentDirs() { return engine::builtInContentDirs(); }

// Fields of each kind scene data can set, and operations with and without an argument.
class SceneProbe : public engine::Behaviour {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  engine::Vec3 offset;
  engine::Color tint;
  const engine::Sprite* icon = nullptr;
  const engine::Sound* clip = nullptr;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<SceneProbe> peer;
  std::vector<engine::Ref<engine::SceneObject>> items;
  std::vector<int> numbers;
  std::vector<const engine::Sprite*> icons;
  std::vector<engine::Binding> actions;
  std::vector<int> picks;  // arguments Pick was called with
  int pings = 0;

  static void describe(engine::TypeBuilder<SceneProbe>& t) {
    t.field("flag", &SceneProbe::flag).field("count", &SceneProbe::count).field("speed", &SceneProbe::speed)
        .field("label", &SceneProbe::label).field("offset", &SceneProbe::offset).field("tint", &SceneProbe::tint)
        .field("icon", &SceneProbe::icon).field("clip", &SceneProbe::clip).field("target", &SceneProbe::target)
        .field("peer", &SceneProbe::peer).field("items", &SceneProbe::items).field("numbers", &SceneProbe::numbers)
        .field("icons", &SceneProbe::icons).field("actions", &SceneProbe::actions)
        .op("Pick", &SceneProbe::pick).op("Ping", &SceneProbe::ping);
  }
  void pick(int n) { picks.push_back(n); }
  void ping() { ++pings; }
  void fire() const {
    for (const auto& b : actions) b.invoke();
  }
};
inline const engine::TypeRegistrar<SceneProbe> sceneProbeRegistrar{"SceneTest.Probe"};

// The probe of an object that must have one (throws, so a test fails instead of crashing).
inline SceneProbe& probeOf(const engine::SceneObject* o) {
  SceneProbe* p = o ? o->get<SceneProbe>() : nullptr;
  if (!p) throw std::runtime_error(o ? "no probe on " + o->path() : std::string("no object"));
  return *p;
}

class SceneContent {
 public:
  explicit SceneContent(const std::string& name)
      : root_(std::filesystem::temp_directory_path() / ("dressup-scene-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "content" / "scenes");
    engine::RuntimeOptions o;
    o.dataDir = root_ / "data";
    o.contentDirs = {root_ / "content"};
    o.logToFile = false;
    runtime_ = std::make_unique<engine::Runtime>(o);
  }
  ~SceneContent() {
    built_.reset();
    runtime_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  std::filesystem::path content() const { return root_ / "content"; }
  engine::Runtime& runtime() { return *runtime_; }

  void write(const std::string& relative, const std::string& text) const {
    const auto file = content() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // scenes/NAME.json with the given "objects" list.
  void scene(const std::string& name, const std::string& objects) const {
    write("scenes/" + name + ".json", "{\"scene\": \"" + name + "\", \"objects\": " + objects + "}");
  }
  void sprite(const std::string& path) const {
    const auto file = content() / "sprites" / (path + ".png");
    std::filesystem::create_directories(file.parent_path());
    engine::Image img(2, 2);
    engine::savePng(file, img);
  }

  // Builds scene `name` from its file into a fresh, not-live scene; returns the
  // load error text, or "" when it loaded.
  std::string buildError(const std::string& name) {
    built_ = std::make_unique<engine::Scene>(name, 0, runtime_.get());
    try {
      source_.build(*built_, *runtime_);
    } catch (const engine::SceneLoadError& e) {
      return e.what();
    }
    return {};
  }
  engine::Scene& built() { return *built_; }
  engine::TemplateLibrary& templates() { return source_.templates(); }

 private:
  std::filesystem::path root_;
  std::unique_ptr<engine::Runtime> runtime_;
  engine::FileSceneSource source_;
  std::unique_ptr<engine::Scene> built_;
};

}  // namespace testing_support
