/*
 * Turns options, standard systems, the build list and one loaded scene into a ready runtime, in
 * that order, so the scene lookup sees the registered names. A failing step fills `error` and
 * returns nullptr, and the half-built runtime is destroyed on the way out.
 */
#include "bench/peer/src/peer_runtime.h"

#include <exception>
#include <filesystem>

#include "engine/runtime_setup.h"
#include "engine/scene/file_scene_source.h"

namespace peer {

std::string peerSceneName(int scale) {
  return scale == 1 ? std::string(kPeerScene) : std::string(kPeerScene) + " x" + std::to_string(scale);
}

std::unique_ptr<engine::Runtime> makePeerRuntime(std::unique_ptr<engine::DeviceServices> device,
                                                 const std::string& scene, std::string& error) {
  engine::RuntimeOptions o;
  // Nothing is saved: the preference store lives in a scratch folder, the log goes to stderr only.
  o.dataDir = std::filesystem::temp_directory_path() / "dressup-peer";
  o.contentDirs = {DRESSUP_PEER_CONTENT_DIR};
  o.seed = 1;
  o.logToFile = false;
  auto rt = std::make_unique<engine::Runtime>(o, std::move(device));
  engine::installStandardSystems(*rt);
  try {
    engine::registerBuildList(rt->scenes(), rt->resources());
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
  // Checked apart from loading, so a scale with no scene of its own, say 3 giving "Peer Dressup
  // x3", is reported as unlisted.
  if (!rt->scenes().has(scene)) {
    error = "no scene '" + scene + "' in the build list (content/scenes/build.json)";
    return nullptr;
  }
  if (!rt->loadSceneNow(scene)) {
    error = "scene '" + scene + "' did not load (errors above)";
    return nullptr;
  }
  return rt;
}

}  // namespace peer
