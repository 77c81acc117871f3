#pragma once
// One routine per highlight: it waits firstWait * (its index + 1) seconds, then
// every `period` seconds toggles the highlight's alpha between 1 and dimAlpha and
// adds `coins` coins.
#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class UiImage;
}

namespace peer {

class PeerBlinkDriver : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::UiImage>> highlights;
  float firstWait = 0.02f;
  float period = 1.0f;
  float dimAlpha = 0.35f;
  int coins = 10;

  static void describe(engine::TypeBuilder<PeerBlinkDriver>& t) {
    t.field("highlights", &PeerBlinkDriver::highlights)
        .field("firstWait", &PeerBlinkDriver::firstWait)
        .field("period", &PeerBlinkDriver::period)
        .field("dimAlpha", &PeerBlinkDriver::dimAlpha)
        .field("coins", &PeerBlinkDriver::coins);
  }

  void onEnable() override;

 private:
  engine::Routine blink(std::size_t k);
};

}  // namespace peer
