#pragma once
// Clones its (inactive) emoji template `perSecond` times a second at a pseudo-random
// spot of the rectangle [spotLeft, spotLeft + spotWidth] x [spotBottom, spotBottom +
// spotHeight] of its own object, and activates the clone (whose frame player then
// runs). The spots come from the same linear congruential generator, seed 12345,
// as the other runtimes' versions of this workload.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace peer {

// seed = (seed * 1103515245 + 12345) mod 2^31; next() is seed / 2^31, in [0, 1).
class Lcg {
 public:
  explicit Lcg(std::uint64_t seed = 12345) : seed_(seed) {}
  double next() {
    seed_ = (seed_ * 1103515245u + 12345u) % 2147483648u;
    return static_cast<double>(seed_) / 2147483648.0;
  }

 private:
  std::uint64_t seed_;
};

class PeerEmojiSpawner : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> emojiTemplate;
  float perSecond = 30;
  float spotLeft = 50, spotWidth = 250;
  float spotBottom = 310, spotHeight = 100;

  static void describe(engine::TypeBuilder<PeerEmojiSpawner>& t) {
    t.field("emojiTemplate", &PeerEmojiSpawner::emojiTemplate)
        .field("perSecond", &PeerEmojiSpawner::perSecond)
        .field("spotLeft", &PeerEmojiSpawner::spotLeft)
        .field("spotWidth", &PeerEmojiSpawner::spotWidth)
        .field("spotBottom", &PeerEmojiSpawner::spotBottom)
        .field("spotHeight", &PeerEmojiSpawner::spotHeight);
  }

  void onEnable() override;

 private:
  engine::Routine spawn();
  Lcg random_;
};

}  // namespace peer
