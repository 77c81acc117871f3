#pragma once
// Scenes from files. content/scenes/build.json lists the scenes in build order;
// scene NAME is read from content/scenes/NAME.json each time it loads (templates are
// parsed once and shared by all scenes of the list). See docs/scene-format.md.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/scene/template_library.h"

namespace engine {

class Resources;

class FileSceneSource : public SceneSource {
 public:
  explicit FileSceneSource(std::shared_ptr<TemplateLibrary> templates = nullptr);
  // Builds scene.name() from its file. Throws SceneLoadError listing every problem
  // (file, object path, field); on error the scene is left for the caller to drop.
  void build(Scene& scene, Runtime& runtime) override;
  // A background load in four steps: read the file; expand templates and repeats;
  // build the objects; then (when the runtime asks for it) decode the images the
  // scene's objects show, a few milliseconds' worth per frame.
  std::vector<SceneLoadStep> loadSteps(Scene& scene, Runtime& runtime) override;
  TemplateLibrary& templates() { return *templates_; }

 private:
  std::shared_ptr<TemplateLibrary> templates_;
};

// Reads the build list and adds each scene (build index = position) with a
// FileSceneSource sharing one template library. Throws SceneLoadError when the
// list is missing or malformed or names a scene that has no file.
void registerBuildList(SceneManager& scenes, Resources& resources);

// The scene names of the build list, in order (same errors as above).
std::vector<std::string> readBuildList(const Resources& resources);

}  // namespace engine
