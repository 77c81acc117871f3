#pragma once
// LockedTapFeedback: sits on the lock drawn over a mode card or an event that is
// not open yet, and answers a tap on it: the padlock's sound, a short shake of the
// card and a pulse of the hint that says what opens it. The card's own button
// stays as the screen sets it (not interactable while locked); the lock goes away
// with the lock, so an open card never gets this answer.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace game {

class LockedTapFeedback : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> card;  // shaken sideways
  engine::Ref<engine::SceneObject> hint;  // shown and pulsed: what unlocks the card
  engine::Ref<engine::AudioSource> sound;

  static constexpr float kShakeSeconds = 0.4f;
  static constexpr float kShakeUnits = 16.0f;  // canvas units either side
  static constexpr float kPulseScale = 1.15f;

  static void describe(engine::TypeBuilder<LockedTapFeedback>& t);
  void Tapped();
  void update() override;
  void onDisable() override;
  bool shaking() const { return left_ > 0; }

 private:
  void settle();
  float left_ = 0;  // seconds of shaking still to come
  engine::Vec3 cardHome_{}, hintScale_{1, 1, 1};
};

}  // namespace game
