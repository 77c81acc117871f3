/*
 * Moves the dressed model gently and blinks her eyes, from two timers advanced by the same frame
 * delta. Each frame update() passes the delta to advance(), where pose() works out the whole
 * transform afresh from time_, so no error builds up in it, and blink() counts down to the next
 * change of the lids. onEnable() resets the timers and the random sequence before the first pose.
 * IdleAtRest wraps holdAtRest() and resume(), so that a scope can borrow the rest pose and give
 * the former one back.
 */
#include "game/effects/model_idle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_image.h"
#include "game/looks/accessibility.h"

namespace game {

DRESSUP_COMPONENT(ModelIdle, "ModelIdle")

void ModelIdle::describe(engine::TypeBuilder<ModelIdle>& t) {
  t.field("character", &ModelIdle::character)
      .field("feet", &ModelIdle::feet)
      .field("restScale", &ModelIdle::restScale)
      .field("breathPeriod", &ModelIdle::breathPeriod)
      .field("breathDepth", &ModelIdle::breathDepth)
      .field("swayPeriod", &ModelIdle::swayPeriod)
      .field("swayDegrees", &ModelIdle::swayDegrees)
      .field("swayShift", &ModelIdle::swayShift)
      .field("motion", &ModelIdle::motion)
      .field("skin", &ModelIdle::skin)
      .field("skinSprites", &ModelIdle::skinSprites)
      .field("eyelids", &ModelIdle::eyelids)
      .field("lidSprites", &ModelIdle::lidSprites)
      .field("blinkGapMin", &ModelIdle::blinkGapMin)
      .field("blinkGapMax", &ModelIdle::blinkGapMax)
      .field("blinkLength", &ModelIdle::blinkLength)
      .field("doubleBlinkChance", &ModelIdle::doubleBlinkChance);
}

// Every showing starts from the rest pose with open eyes (a clone of the model
// begins its own idle afresh).
void ModelIdle::onEnable() {
  // Reseeding comes before drawGap(), so with an unchanged game seed every showing blinks at the
  // same times.
  random_.reseed(runtime().random().seed() ^ 0x6d6f64656cULL);
  time_ = 0;
  closedLeft_ = 0;
  secondBlink_ = false;
  nextBlink_ = drawGap();
  showLids(false);
  // Must precede pose(), which reads motion for the first transform.
  if (reducedMotion(runtime())) motion = 0;  // the player asked for still decoration
  pose();
}

void ModelIdle::update() { advance(runtime().clock().deltaTime()); }

void ModelIdle::advance(float dt) {
  // Written this way round so that NaN is turned away along with zero and negative deltas.
  if (!(dt > 0)) return;
  time_ += dt;
  // Keeps the phase exact over a long session.
  const float cycle = breathPeriod * swayPeriod;
  // With the default periods a cycle is 3.6 * 7 = 25.2 s, so the wrap comes at 2520 s: 700 whole
  // breaths and 360 whole sways, and neither motion jumps. One cycle alone would hold 3.6 sways.
  if (cycle > 0 && time_ > 100 * cycle) time_ = std::fmod(time_, cycle);
  pose();
  blink(dt);
}

float ModelIdle::drawGap() {
  // Accepts the two limits in either order and keeps the gap at 0.1 s or more: 5.5 and 2.2 give
  // 2.2..5.5, and 0 and 0 give exactly 0.1.
  const float lo = std::max(0.1f, std::min(blinkGapMin, blinkGapMax));
  const float hi = std::max(lo, std::max(blinkGapMin, blinkGapMax));
  return random_.range(lo, hi);
}

void ModelIdle::pose() {
  engine::SceneObject& self = object();
  engine::SceneObject* figure = character.get();
  const engine::Vec3 figurePos = figure ? figure->localPosition() : engine::Vec3{};
  const engine::Vec3 figureScale = figure ? figure->localScale() : engine::Vec3{restScale, restScale, 1};
  // The feet as the character stands now, in this object's coordinates.
  const engine::Vec3 pivot{figurePos.x + feet.x * figureScale.x, figurePos.y + feet.y * figureScale.y, 0};
  // At rest scale the zoom is 1. A character scaled from 0.95 to 1.9 gives 0.5, so a quarter of
  // the motion is left; the cap at 1 stops a smaller character from moving more.
  const float zoom = figureScale.x > 0 && restScale > 0 ? restScale / figureScale.x : 1;
  const float amount = std::clamp(motion, 0.0f, 1.0f) * std::min(1.0f, zoom * zoom);

  constexpr float kTau = 2 * std::numbers::pi_v<float>;
  // Breath runs 0..1 and sway -1..1, both 0 at time 0, so a showing begins exactly at rest. Half a
  // breath in, at 1.8 s, the height is scaled by 1.008 and the width by 1.0028.
  const float breath = breathPeriod > 0 ? 0.5f - 0.5f * std::cos(kTau * time_ / breathPeriod) : 0;
  const float sway = swayPeriod > 0 ? std::sin(kTau * time_ / swayPeriod) : 0;
  const float grow = amount * breathDepth * breath;
  const engine::Vec3 scale{1 + grow * 0.35f, 1 + grow, 1};
  const float degrees = amount * swayDegrees * sway;
  const float shift = amount * swayShift * sway * figureScale.x;

  // Scale and turn about the pivot: where the pivot lands with no offset, moved
  // back to where it stands plus the hip shift.
  const float rad = degrees * std::numbers::pi_v<float> / 180;
  const float c = std::cos(rad), s = std::sin(rad);
  const float px = pivot.x * scale.x, py = pivot.y * scale.y;
  // With the character at the origin and scale 0.95 the feet are at y -543.4. A full breath
  // without sway lands them at about -547.75, so the object is raised by about 4.35.
  const engine::Vec3 landed{c * px - s * py, s * px + c * py, 0};
  self.setLocalScale(scale);
  self.setLocalEulerAngles({0, 0, degrees});
  self.setLocalPosition({pivot.x + shift - landed.x, pivot.y - landed.y, 0});
}

void ModelIdle::blink(float dt) {
  if (closedLeft_ > 0) {
    closedLeft_ -= dt;
    if (closedLeft_ > 0) return;
    closedLeft_ = 0;
    showLids(false);
    // A double blink is chosen one gap ahead: the draw below marks the coming blink, and when that
    // one ends the second follows after 0.18 s. The first blink after enabling is therefore
    // single.
    if (secondBlink_) {
      secondBlink_ = false;
      nextBlink_ = 0.18f;
    } else {
      nextBlink_ = drawGap();
      secondBlink_ = random_.range(0.0f, 1.0f) < doubleBlinkChance;
    }
    return;
  }
  nextBlink_ -= dt;
  if (nextBlink_ > 0) return;
  // The floor keeps closedLeft_ above 0; with a length of 0 the opening branch would not run and
  // the lids would stay shown.
  closedLeft_ = std::max(0.02f, blinkLength);
  showLids(true);
}

// The lids follow the skin she wears now; an unknown body sprite keeps the eyes open.
void ModelIdle::showLids(bool closed) {
  engine::UiImage* lids = eyelids.get();
  if (!lids) return;
  const engine::Sprite* lid = nullptr;
  if (closed && skin.get()) {
    const auto it = std::find(skinSprites.begin(), skinSprites.end(), skin->sprite());
    const auto index = static_cast<std::size_t>(it - skinSprites.begin());
    // The size check covers a lid list shorter than the skin list; such a skin blinks with no lids
    // shown.
    if (it != skinSprites.end() && index < lidSprites.size()) lid = lidSprites[index];
  }
  if (lid) lids->setSprite(lid);
  lids->setEnabled(lid != nullptr);
}

// Leaves the timers alone, so blinks carry on where they were. The rest pose lasts until the next
// advance() with a positive delta, which poses her again.
ModelIdle::Moment ModelIdle::holdAtRest() {
  engine::SceneObject& self = object();
  engine::UiImage* lids = eyelids.get();
  const Moment m{self.localPosition(), self.localEulerAngles(), self.localScale(), lids && lids->enabled()};
  self.setLocalPosition({0, 0, 0});
  self.setLocalEulerAngles({0, 0, 0});
  self.setLocalScale({1, 1, 1});
  if (lids) lids->setEnabled(false);
  return m;
}

void ModelIdle::resume(const Moment& m) {
  engine::SceneObject& self = object();
  self.setLocalPosition(m.position);
  self.setLocalEulerAngles(m.eulerAngles);
  self.setLocalScale(m.scale);
  if (engine::UiImage* lids = eyelids.get()) lids->setEnabled(m.lidsShown);
}

// Keeps a plain pointer to the model, which must outlive this object because the destructor writes
// to it. With no idle model under the root, both ends do nothing.
IdleAtRest::IdleAtRest(const engine::SceneObject& root) : idle_(root.getInChildren<ModelIdle>()) {
  if (idle_) moment_ = idle_->holdAtRest();
}

IdleAtRest::~IdleAtRest() {
  if (idle_) idle_->resume(moment_);
}

}  // namespace game
