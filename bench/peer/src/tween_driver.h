#pragma once
// Keeps an out-back tween running on each of its buttons: even-numbered ones scale
// from scaleFrom to scaleTo, odd-numbered ones drop `drop` pixels into place. The
// first tweens start staggered (stagger seconds apart, repeating every staggerEvery
// buttons); each is issued afresh the moment it finishes.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace peer {

class PeerTweenDriver : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> buttons;
  float seconds = 0.6f;
  float stagger = 0.02f;
  int staggerEvery = 30;
  float scaleFrom = 0.4f;
  float scaleTo = 0.5f;
  float drop = 12;

  static void describe(engine::TypeBuilder<PeerTweenDriver>& t) {
    t.field("buttons", &PeerTweenDriver::buttons)
        .field("seconds", &PeerTweenDriver::seconds)
        .field("stagger", &PeerTweenDriver::stagger)
        .field("staggerEvery", &PeerTweenDriver::staggerEvery)
        .field("scaleFrom", &PeerTweenDriver::scaleFrom)
        .field("scaleTo", &PeerTweenDriver::scaleTo)
        .field("drop", &PeerTweenDriver::drop);
  }

  void onEnable() override;

 private:
  void issue(std::size_t k, float delay);

  std::vector<float> restingY_;  // each button's place, read once
  bool issued_ = false;
};

}  // namespace peer
