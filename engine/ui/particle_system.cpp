/*
 * Simulates particles held in two parallel vectors, particles_ for what is drawn and motion_ for
 * what drives it; entries are added, compacted and cleared in both together, so an index means the
 * same particle in each. step() advances the living before it emits, so a new particle first moves
 * on the next step. Bursts and the steady rate both end in emit(), which reads the emitter's
 * transform at that moment. Changes to the particles are reported through noteDrawnChange().
 */
#include "engine/ui/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

DRESSUP_COMPONENT(ParticleSystem, "ParticleSystem")

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// A frame spanning more loop cycles than this drops the rest (keeps a tiny
// duration with a long frame from spinning).
constexpr int kMaxCyclesPerStep = 64;
}  // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      playOnAwake(other.playOnAwake),
      duration(other.duration),
      loop(other.loop),
      rate(other.rate),
      burst(other.burst),
      lifetime(other.lifetime),
      speed(other.speed),
      spread(other.spread),
      gravity(other.gravity),
      startSize(other.startSize),
      endSize(other.endSize),
      color(other.color),
      endColor(other.endColor),
      sprite_(other.sprite_) {}

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
  t.field("sprite", &ParticleSystem::sprite_)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("duration", &ParticleSystem::duration)
      .field("loop", &ParticleSystem::loop)
      .field("rate", &ParticleSystem::rate)
      .field("burst", &ParticleSystem::burst)
      .field("lifetime", &ParticleSystem::lifetime)
      .field("speed", &ParticleSystem::speed)
      .field("spread", &ParticleSystem::spread)
      .field("gravity", &ParticleSystem::gravity)
      .field("startSize", &ParticleSystem::startSize)
      .field("endSize", &ParticleSystem::endSize)
      .field("color", &ParticleSystem::color)
      .field("endColor", &ParticleSystem::endColor)
      .field("spin", &ParticleSystem::spin)
      .op("Play", &ParticleSystem::play)
      .op("Stop", &ParticleSystem::stop);
}

void ParticleSystem::play() {
  Runtime* rt = object().runtime();
  // Without a runtime the seed is a fixed 1, so the directions still repeat from one play to the
  // next.
  random_.reseed(rt ? rt->random().next() : 1);
  emitting_ = true;
  cycleTime_ = 0;
  pending_ = 0;
  emit(burst);
}

void ParticleSystem::stop() { emitting_ = false; }

void ParticleSystem::clear() {
  if (!particles_.empty()) noteDrawnChange();
  particles_.clear();
  motion_.clear();
}

void ParticleSystem::onEnable() {
  // onDisable() stops and clears, so enabling again starts from an empty system.
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  stop();
  clear();
}

void ParticleSystem::update() { step(runtime().clock().deltaTime()); }

void ParticleSystem::step(float dt) {
  if (dt <= 0) return;
  if (!particles_.empty()) noteDrawnChange();  // they move, age and fade
  advanceParticles(dt);
  if (emitting_) advanceEmission(dt);
}

void ParticleSystem::emit(int count) {
  if (count <= 0) return;
  noteDrawnChange();
  const SceneObject& o = object();
  const Vec3 origin = o.position();
  const Vec3 ws = o.worldScale();
  // The mean of both sides without their signs: a world scale of (-2, 1) gives 1.5, and a mirrored
  // emitter keeps positive sizes.
  const float scale = (std::fabs(ws.x) + std::fabs(ws.y)) * 0.5f;
  const float rotation = o.worldRotationZ();
  const float half = std::fabs(spread) * 0.5f;
  for (int i = 0; i < count && particles_.size() < kMaxParticles; ++i) {
    // Up is 90 degrees; the emitter's z rotation turns it counter-clockwise.
    const float angle = (90.0f + rotation + random_.range(-half, half)) * kDegToRad;
    const float v = speed * scale;
    // Drawn only when tumbling, so that emitters without spin repeat as before.
    const float turn = spin > 0 ? random_.range(-180.0f, 180.0f) : 0.0f;
    const float tumble = spin > 0 ? random_.range(-spin, spin) : 0.0f;
    particles_.push_back({origin, startSize * scale, color, rotation + turn});
    // Pushed right after its particle to keep the vectors in step; the scale is stored because
    // later changes to the emitter must not affect this particle.
    motion_.push_back({{std::cos(angle) * v, std::sin(angle) * v, 0}, 0, scale, tumble});
  }
}

void ParticleSystem::advanceParticles(float dt) {
  // Survivors slide down over the dead in their old order: if the first of three dies, the others
  // move to slots 0 and 1, and resize() cuts the tail.
  std::size_t keep = 0;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    Motion m = motion_[i];
    m.age += dt;
    // With a lifetime of 0 or less this drops every particle, so the division by lifetime below is
    // never reached.
    if (m.age >= lifetime) continue;
    Particle p = particles_[i];
    // Velocity changes before position, so this step's gravity already counts in this step's
    // movement.
    m.velocity.y -= gravity * m.scale * dt;
    p.position = p.position + m.velocity * dt;
    p.rotation = std::fmod(p.rotation + m.spin * dt, 360.0f);
    const float t = m.age / lifetime;
    p.size = lerp(startSize, endSize, t) * m.scale;
    p.color = lerp(color, endColor, t);
    particles_[keep] = p;
    motion_[keep] = m;
    ++keep;
  }
  particles_.resize(keep);
  motion_.resize(keep);
}

void ParticleSystem::emitAtRate(float seconds) {
  pending_ += std::max(rate, 0.0f) * seconds;
  // At rate 10, a step of 0.25 s owes 2.5: two are emitted and 0.5 stays pending, so the next such
  // step emits three. Capping before the cast to int bounds a huge rate; whole particles above the
  // cap are dropped, not carried over.
  const float whole = std::min(std::floor(pending_), static_cast<float>(kMaxParticles));
  pending_ -= std::floor(pending_);
  emit(static_cast<int>(whole));
}

void ParticleSystem::advanceEmission(float dt) {
  if (duration <= 0) {
    if (loop) emitAtRate(dt);
    else emitting_ = false;  // burst only
    return;
  }
  float remaining = dt;
  for (int cycles = 0; remaining > 0 && emitting_;) {
    // A step is cut where a cycle ends. With duration 1, cycleTime_ 0.9 and dt 0.3, the first
    // chunk is 0.1, then the burst fires, and the remaining 0.2 goes to the new cycle.
    const float chunk = std::min(remaining, duration - cycleTime_);
    emitAtRate(chunk);
    remaining -= chunk;
    cycleTime_ += chunk;
    if (cycleTime_ < duration) break;
    if (!loop) {
      // The rest of the step is discarded, so the rate emits nothing past the duration.
      emitting_ = false;
      break;
    }
    cycleTime_ = 0;
    emit(burst);
    if (++cycles >= kMaxCyclesPerStep) break;
  }
}

}  // namespace engine
