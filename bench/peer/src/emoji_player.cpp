/*
 * Runs an emoji's whole life as one routine: growing and shrinking go by frames, the sprites
 * between them by seconds.
 */
#include "bench/peer/src/emoji_player.h"

#include "bench/peer/src/peer_workload.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_image.h"

namespace peer {

DRESSUP_COMPONENT(PeerEmojiPlayer, "PeerEmojiPlayer")

void PeerEmojiPlayer::onEnable() {
  // No frames would break frames.front(), a zero rate the wait's division, and a zero step would
  // leave the scaling loops without an end.
  if (!frames.empty() && framesPerSecond > 0 && step > 0) startRoutine(play());
}

engine::Routine PeerEmojiPlayer::play() {
  engine::SceneObject& o = object();
  engine::UiImage* image = o.get<engine::UiImage>();
  if (image) {
    image->setAlpha(0);
    image->setSprite(frames.front());
  }
  while (o.localScale().x < fullScale) {
    co_await engine::NextFrame{};
    o.setLocalScale({o.localScale().x + step, o.localScale().y + step, 1});
  }
  if (image) image->setAlpha(1);
  // Sprite 0 is already set, and waiting before the bounds check gives the last sprite its full
  // time too: 3 sprites at 10 per second take about 0.3 s.
  for (std::size_t i = 1;; ++i) {
    co_await engine::WaitSeconds{1.0f / framesPerSecond};
    if (i >= frames.size()) break;
    if (image) image->setSprite(frames[i]);
  }
  while (o.localScale().x > endScale) {
    co_await engine::NextFrame{};
    o.setLocalScale({o.localScale().x - step, o.localScale().y - step, 1});
  }
  ++workloadCounters().emojisDestroyed;
  o.destroy();
}

}  // namespace peer
