/*
 * Answers a tap by playing a sound, showing the hint and starting a countdown, which update()
 * turns into a fading sideways shake of the card and one swell of the hint. left_ alone tells
 * whether a shake is running. The rest pose is taken when a shake starts from rest, and settle()
 * puts it back both when the time runs out and when the component is disabled midway.
 */
#include "game/flow/locked_tap_feedback.h"

#include <cmath>

#include "engine/core/runtime.h"

namespace game {

DRESSUP_COMPONENT(LockedTapFeedback, "LockedTapFeedback")

void LockedTapFeedback::describe(engine::TypeBuilder<LockedTapFeedback>& t) {
  t.field("card", &LockedTapFeedback::card)
      .field("hint", &LockedTapFeedback::hint)
      .field("sound", &LockedTapFeedback::sound)
      .op("Tapped", &LockedTapFeedback::Tapped);
}

void LockedTapFeedback::Tapped() {
  if (engine::AudioSource* s = sound.get()) s->play();
  // A tap while shaking starts again from where the card rests, not from where
  // the shake has taken it.
  if (!shaking()) {
    if (engine::SceneObject* c = card.get()) cardHome_ = c->localPosition();
    if (engine::SceneObject* h = hint.get()) hintScale_ = h->localScale();
  }
  if (engine::SceneObject* h = hint.get()) h->setActive(true);
  left_ = kShakeSeconds;
}

void LockedTapFeedback::update() {
  if (!shaking()) return;
  // Unscaled time, so the shake also plays while the game's time is stopped.
  left_ -= runtime().clock().unscaledDeltaTime();
  if (left_ <= 0) {
    settle();
    return;
  }
  // Three swings that die away; the hint swells and shrinks back once.
  const float done = 1 - left_ / kShakeSeconds;
  constexpr float kTwoPi = 6.2831853f;
  // The first peak comes at done = 1/12: the sine is 1 and the offset 16 * 11/12, about 14.7
  // units.
  if (engine::SceneObject* c = card.get())
    c->setLocalPosition({cardHome_.x + kShakeUnits * (1 - done) * std::sin(done * 3 * kTwoPi), cardHome_.y, cardHome_.z});
  if (engine::SceneObject* h = hint.get()) {
    const float k = 1 + (kPulseScale - 1) * std::sin(done * kTwoPi / 2);
    h->setLocalScale({hintScale_.x * k, hintScale_.y * k, hintScale_.z});
  }
}

void LockedTapFeedback::onDisable() {
  if (shaking()) settle();
}

void LockedTapFeedback::settle() {
  // Zero makes shaking() false, so the next tap reads the rest pose afresh.
  left_ = 0;
  if (engine::SceneObject* c = card.get()) c->setLocalPosition(cardHome_);
  if (engine::SceneObject* h = hint.get()) h->setLocalScale(hintScale_);
}

}  // namespace game
