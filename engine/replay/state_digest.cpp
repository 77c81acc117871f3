/*
 * Boils the stored preferences, the persistent scene and the active scene, in that order, down to
 * one hash. Each fnv1a call starts from the previous result, so the order of the pieces is part of
 * the hash and changing it breaks comparison with recorded ones.
 */
#include "engine/replay/state_digest.h"

#include <cstdio>

#include "engine/script/object_query.h"

namespace engine {

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h) {
  for (const unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

std::string hex64(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string finalStateHash(Runtime& rt) {
  // Paths into the data folder (pictures) count by their place in it: a replay plays in a folder of its own.
  const std::string dataDir = rt.options().dataDir.string();
  const auto placed = [&dataDir](std::string text) {
    // An empty search text would match at every position and the loop below would not end.
    if (dataDir.empty()) return text;
    // The 6 is the length of "<data>", so the search resumes behind the replacement.
    for (auto at = text.find(dataDir); at != std::string::npos; at = text.find(dataDir, at + 6))
      text.replace(at, dataDir.size(), "<data>");
    return text;
  };
  std::uint64_t h = fnv1a(placed(rt.prefs().toJson().dump()));
  const auto addTree = [&h, &placed](SceneObject& root) {
    forEachInTree(root, [&h, &placed](SceneObject& o) { h = fnv1a(placed(script::dumpObject(o).dump()), h); });
  };
  addTree(rt.persistentScene().root());
  if (Scene* scene = rt.activeScene()) {
    h = fnv1a(scene->name(), h);
    addTree(scene->root());
  }
  return hex64(h);
}

}  // namespace engine
