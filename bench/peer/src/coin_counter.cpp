#include "bench/peer/src/coin_counter.h"

#include <cstdint>
#include <cstdio>

#include "bench/peer/src/peer_workload.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace peer {

DRESSUP_COMPONENT(PeerCoinCounter, "PeerCoinCounter")

namespace {

// The count as printf's "%02lld" writes it, without a format string parsed every
// frame: the digits, two at least. `out` holds 24 characters.
std::size_t twoDigitsAtLeast(std::int64_t value, char* out) {
  if (value < 0) return static_cast<std::size_t>(std::snprintf(out, 24, "%02lld", static_cast<long long>(value)));
  char reversed[20];
  std::size_t n = 0;
  auto v = static_cast<std::uint64_t>(value);
  do {
    reversed[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (n == 1) reversed[n++] = '0';
  for (std::size_t i = 0; i < n; ++i) out[i] = reversed[n - 1 - i];
  return n;
}

}  // namespace

void PeerCoinCounter::onEnable() {
  engine::Scene* scene = object().scene();
  if (!scene) return;
  std::int64_t count = -1;  // the scene root is not an object of the scene file
  engine::forEachInTree(scene->root(), [&](engine::SceneObject&) { ++count; });
  workloadCounters().sceneObjects = count;
}

void PeerCoinCounter::update() {
  const std::int64_t coins = ++workloadCounters().coins;
  if (!workloadParts().label) return;
  engine::Text* text = label.get();
  if (!text) return;
  char digits[24];
  const std::size_t n = twoDigitsAtLeast(coins, digits);
  text->setText(std::string_view(digits, n));
}

}  // namespace peer
