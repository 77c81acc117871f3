#pragma once
// Two measures of a runtime's state. The fingerprint is cheap enough for every
// frame: the random source, the stored data's changes, how many components update
// and which scene is live; the two sessions of a replay agree on it frame by frame
// until they part. The final hash covers everything a player keeps or sees: the
// stored data and every scene object with its components.
#include <cstdint>
#include <string>

#include "engine/core/runtime.h"

namespace engine {

std::uint64_t stateFingerprint(Runtime& rt);
std::string finalStateHash(Runtime& rt);  // 16 hex digits
std::string hex64(std::uint64_t value);
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h = 0xcbf29ce484222325ull);

}  // namespace engine
