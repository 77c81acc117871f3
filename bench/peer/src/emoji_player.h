#pragma once
// The frame player of one emoji: from the moment it is enabled its image is
// transparent and the object grows by `step` each frame until it reaches
// fullScale; then the image turns opaque and shows each frame for 1/framesPerSecond
// seconds; then the object shrinks by `step` each frame down to endScale and is
// destroyed.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class Sprite;
}

namespace peer {

class PeerEmojiPlayer : public engine::Behaviour {
 public:
  std::vector<const engine::Sprite*> frames;
  float framesPerSecond = 10;
  float step = 0.1f;
  float fullScale = 1;
  float endScale = 0.1f;

  static void describe(engine::TypeBuilder<PeerEmojiPlayer>& t) {
    t.field("frames", &PeerEmojiPlayer::frames)
        .field("framesPerSecond", &PeerEmojiPlayer::framesPerSecond)
        .field("step", &PeerEmojiPlayer::step)
        .field("fullScale", &PeerEmojiPlayer::fullScale)
        .field("endScale", &PeerEmojiPlayer::endScale);
  }

  void onEnable() override;

 private:
  engine::Routine play();
};

}  // namespace peer
