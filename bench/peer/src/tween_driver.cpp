#include "bench/peer/src/tween_driver.h"

#include "bench/peer/src/peer_workload.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"

namespace peer {

DRESSUP_COMPONENT(PeerTweenDriver, "PeerTweenDriver")

void PeerTweenDriver::onEnable() {
  if (issued_ || !workloadParts().tweens) return;
  issued_ = true;
  restingY_.assign(buttons.size(), 0.0f);
  for (std::size_t k = 0; k < buttons.size(); ++k)
    if (engine::SceneObject* b = buttons[k].get()) restingY_[k] = b->localPosition().y;
  const std::size_t every = staggerEvery > 0 ? static_cast<std::size_t>(staggerEvery) : 1;
  for (std::size_t k = 0; k < buttons.size(); ++k) issue(k, stagger * static_cast<float>(k % every));
}

// A tween reads its start value when it starts, so the start value is put in place first.
void PeerTweenDriver::issue(std::size_t k, float delay) {
  engine::SceneObject* b = buttons[k].get();
  if (!b) return;
  engine::TweenRef t;
  if (k % 2 == 0) {
    b->setLocalScale({scaleFrom, scaleFrom, 1});
    t = engine::tween::scale(*b, {scaleTo, scaleTo, 1}, seconds);
  } else {
    b->setLocalPosition({b->localPosition().x, restingY_[k] + drop, b->localPosition().z});  // y is up: the button comes down into place
    t = engine::tween::moveLocal(*b, {b->localPosition().x, restingY_[k], b->localPosition().z}, seconds);
  }
  t.ease(engine::Ease::OutBack).delay(delay).owner(*this).onComplete([this, k] {
    ++workloadCounters().tweenRestarts;
    issue(k, 0);
  });
}

}  // namespace peer
