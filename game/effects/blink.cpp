/*
 * Blinks an object by overwriting the colour of one of its components in an endless routine. Both
 * classes share blinkOnce, which takes the component type as its template argument and writes each
 * drawn wait into the caller's time field.
 */
#include "game/effects/blink.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/ui_image.h"

namespace game {

DRESSUP_COMPONENT(Blink2, "Blink2")
DRESSUP_COMPONENT(BlinkEffect, "BlinkEffect")

namespace {

// The two colours differ in alpha alone. Setting them replaces the whole colour, so a tint given
// to the component earlier is lost.
constexpr engine::Color kClear{1, 1, 1, 0};
constexpr engine::Color kOpaque{1, 1, 1, 1};

template <class Paint>
void paint(engine::SceneObject& o, engine::Color c) {
  // Without such a component nothing is painted, but the loop keeps running and drawing waits.
  if (Paint* p = o.get<Paint>()) p->setColor(c);
}

// One blink: clear, wait, opaque, wait. `time` keeps the last wait drawn.
template <class Paint>
engine::Routine blinkOnce(engine::Component& owner, float& time) {
  paint<Paint>(owner.object(), kClear);
  // Each half of the blink draws its own wait: 0.3 and then 0.8 make a cycle of 1.1 s.
  time = owner.runtime().random().range(0.0f, 1.0f);
  co_await engine::WaitSeconds{time};
  paint<Paint>(owner.object(), kOpaque);
  time = owner.runtime().random().range(0.0f, 1.0f);
  co_await engine::WaitSeconds{time};
}

}  // namespace

void Blink2::describe(engine::TypeBuilder<Blink2>& t) { t.field("time", &Blink2::time); }
void Blink2::onEnable() { startRoutine(blink()); }
void Blink2::start() { startRoutine(blink()); }
engine::Routine Blink2::blink() {
  for (;;) co_await blinkOnce<engine::UiImage>(*this, time);
}

void BlinkEffect::describe(engine::TypeBuilder<BlinkEffect>& t) { t.field("time", &BlinkEffect::time); }
void BlinkEffect::start() { startRoutine(blink()); }
engine::Routine BlinkEffect::blink() {
  for (;;) co_await blinkOnce<engine::SpriteRenderer>(*this, time);
}

}  // namespace game
