#pragma once
// Two measures of a runtime's state. The fingerprint is cheap enough for every
// frame: the random source, the stored data's changes, how many components update
// and which scene is live; the two sessions of a replay agree on it frame by frame
// until they part. The final hash covers everything a player keeps or sees: the
// stored data and every scene object with its components.
#include <cstdint>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/prefs/preference_store.h"

namespace engine {

// Inline: the recorder takes it after every frame.
inline std::uint64_t stateFingerprint(Runtime& rt) {
  const Scene* active = rt.activeScene();
  const auto scene = static_cast<std::uint64_t>(active ? active->buildIndex() + 2 : 0);
  std::uint64_t h = rt.random().stateDigest();
  h = (h ^ rt.prefs().changeDigest()) * 0x9E3779B97F4A7C15ull;
  h = (h ^ rt.updatingCount()) * 0xBF58476D1CE4E5B9ull;
  return h ^ (scene << 56);
}
std::string finalStateHash(Runtime& rt);  // 16 hex digits
std::string hex64(std::uint64_t value);
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h = 0xcbf29ce484222325ull);

}  // namespace engine
