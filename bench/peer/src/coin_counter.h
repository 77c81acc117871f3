#pragma once
// Adds a coin every frame and shows the count, two digits at least, in a label.
// When the scene goes live it also counts the scene's objects for the run's counters.
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}

namespace peer {

class PeerCoinCounter : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> label;

  static void describe(engine::TypeBuilder<PeerCoinCounter>& t) { t.field("label", &PeerCoinCounter::label); }
  void onEnable() override;
  void update() override;
};

}  // namespace peer
