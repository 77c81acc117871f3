/*
 * Spawns emojis from an endless timed routine, each clone a child of this object, placed by the
 * seeded generator and counted before it goes live.
 */
#include "bench/peer/src/emoji_spawner.h"

#include "bench/peer/src/peer_workload.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace peer {

DRESSUP_COMPONENT(PeerEmojiSpawner, "PeerEmojiSpawner")

void PeerEmojiSpawner::onEnable() {
  if (workloadParts().emojis && perSecond > 0) startRoutine(spawn());
}

engine::Routine PeerEmojiSpawner::spawn() {
  for (;;) {
    co_await engine::WaitSeconds{1.0f / perSecond};
    const engine::SceneObject* original = emojiTemplate.get();
    // A missing template skips this turn without drawing random numbers, and the loop keeps
    // waiting.
    if (!original) continue;
    engine::SceneObject& e = runtime().instantiate(*original, object());
    const double x = static_cast<double>(spotLeft) + random_.next() * static_cast<double>(spotWidth);  // x first, as the others
    const double y = static_cast<double>(spotBottom) + random_.next() * static_cast<double>(spotHeight);
    e.setLocalPosition({static_cast<float>(x), static_cast<float>(y), 0});
    ++workloadCounters().emojisSpawned;
    // Activation comes last, so the clone already has its place when its own components are
    // enabled.
    e.setActive(true);
  }
}

}  // namespace peer
