#pragma once
// Scenes expanded once for the whole process and shared, read-only, by every
// runtime that asks for it (RuntimeOptions::shareSceneExpansions: the simulator's
// players, a runtime a thread, load the same few scenes hundreds of times). Only
// an expansion without errors is kept; the content must not change meanwhile.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/object_spec.h"

namespace engine {

struct SharedExpansion {
  std::filesystem::path file;  // the scene file it came from, for load messages
  ExpandedScene specs;
};

// The key of a scene in given content folders.
std::string sharedExpansionKey(const std::vector<std::filesystem::path>& contentDirs, const std::string& scene);
// nullptr when no runtime has kept it yet.
std::shared_ptr<const SharedExpansion> findSharedExpansion(const std::string& key);
// Keeps it for the others (the first kept wins when two threads expand at once).
void keepSharedExpansion(const std::string& key, std::shared_ptr<const SharedExpansion> expansion);

}  // namespace engine
