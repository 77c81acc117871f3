#include "bench/peer/src/coin_counter.h"

#include <cstdio>

#include "bench/peer/src/peer_workload.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace peer {

DRESSUP_COMPONENT(PeerCoinCounter, "PeerCoinCounter")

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
  const int n = std::snprintf(digits, sizeof digits, "%02lld", static_cast<long long>(coins));
  text->setText(std::string_view(digits, static_cast<std::size_t>(n)));
}

}  // namespace peer
