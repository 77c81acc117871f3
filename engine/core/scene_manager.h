#pragma once
// The scene registry and loading. Scenes are known by name and build index; a
// SceneSource builds a scene's objects (from files, or from code in tests).
// load() replaces the active scene at the end of the current frame, after all of
// that frame's other work; loadAsync() builds it in the background of later frames,
// one bounded step per frame (read the file, expand it, build the objects, decode
// the images it shows), and reports progress, which stops at 0.9 until activation
// is allowed. The steps run on the main thread between frames, so a load never
// holds up a frame for longer than one step.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Scene;
class Runtime;

class SceneLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One part of a background load. run() is called once a frame until it returns
// true; fraction() (optional) says how much of this part is done, for the progress.
struct SceneLoadStep {
  std::function<bool()> run;
  std::function<float()> fraction;
};

class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // Fills `scene` (not yet live). Throws SceneLoadError naming the scene, object and field.
  virtual void build(Scene& scene, Runtime& runtime) = 0;
  // The same work cut into steps for a background load (steps may throw
  // SceneLoadError); by default one step that builds the whole scene. The steps
  // may keep references to `scene` and `runtime`, which outlive them.
  virtual std::vector<SceneLoadStep> loadSteps(Scene& scene, Runtime& runtime);
};

// A source that builds scenes from functions, for tests and tools.
class FunctionSceneSource : public SceneSource {
 public:
  using Builder = std::function<void(Scene&, Runtime&)>;
  explicit FunctionSceneSource(Builder b) : builder_(std::move(b)) {}
  void build(Scene& scene, Runtime& runtime) override { builder_(scene, runtime); }

 private:
  Builder builder_;
};

struct AsyncLoad {
  std::string scene;
  float progress = 0;             // 0..0.9 while loading, 1 once activated
  bool allowSceneActivation = true;
  bool isDone = false;
  bool failed = false;

  // Kept by the runtime while the load runs: the scene being built (not live) and
  // its remaining steps.
  std::unique_ptr<Scene> prepared;
  std::vector<SceneLoadStep> steps;
  std::size_t nextStep = 0;
  bool started = false;
  bool ready() const { return started && nextStep >= steps.size(); }
  ~AsyncLoad();
};

class SceneManager {
 public:
  // Build order defines the build indices (0, 1, ...).
  void add(std::string name, std::shared_ptr<SceneSource> source);
  bool has(const std::string& name) const { return index(name).has_value(); }
  std::optional<int> index(const std::string& name) const;
  std::optional<std::string> nameAt(int buildIndex) const;
  std::size_t count() const { return entries_.size(); }
  SceneSource* source(const std::string& name) const;

  // Requests; applied by the runtime at the end of the frame.
  void load(const std::string& name);
  void load(int buildIndex);
  std::shared_ptr<AsyncLoad> loadAsync(const std::string& name);

  // Used by the runtime.
  std::optional<std::string> takeDirectRequest();
  std::vector<std::shared_ptr<AsyncLoad>>& asyncLoads() { return async_; }

 private:
  struct Entry {
    std::string name;
    std::shared_ptr<SceneSource> source;
  };
  std::vector<Entry> entries_;
  std::optional<std::string> request_;
  std::vector<std::shared_ptr<AsyncLoad>> async_;
};

}  // namespace engine
