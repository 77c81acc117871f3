#pragma once
// The runtime's record of a scene change being made over several display frames
// (Runtime::setSceneChangesInParts). Private to the runtime's files.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace engine {

struct Runtime::PendingChange {
  enum class Part { Build, Leave, Flush, Enter, Release, End };
  std::string name;
  Part part = Part::Build;
  std::unique_ptr<Scene> next;          // built by a background load, or being built here
  std::vector<SceneLoadStep> steps;     // a direct load's (none for a background load's scene), one a part
  std::size_t nextStep = 0;
  bool ok = true;                       // false: the scene could not be built, nothing changes
  std::shared_ptr<AsyncLoad> activated;  // the background load whose scene this is, if any
};

}  // namespace engine
