#pragma once
// A simple emitter for UI effects (sparkles, hearts, confetti). Particles live in
// world (canvas) coordinates: once emitted they no longer follow the emitter.
//
// Emission: `burst` particles at play() and at the start of every further loop
// cycle, plus `rate` per second for `duration` seconds (forever if loop; with
// duration <= 0 a looping emitter never restarts its cycle and a non-looping one
// emits only its burst). Each particle starts at the emitter's world position,
// moving at `speed` in a direction up to spread/2 degrees either side of the
// emitter's up direction, falls with `gravity` (units/s^2, downwards), and over
// its `lifetime` goes from startSize/color to endSize/endColor. Speed, gravity
// and size are multiplied by the emitter's world scale.
//
// isPlaying() is true from play() until emission has ended (stop(), or the end of
// a non-looping duration) AND no particle is alive any more.
//
// With `spin` above 0 each particle starts at a random turn and tumbles at its own
// rate of up to `spin` degrees a second either way (confetti); with 0 every particle
// keeps the emitter's rotation.
//
// Simulated in update() on scaled time. Directions come from a generator seeded
// from the runtime's Random at each play(), so a run repeats exactly for a seed.
#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"

namespace engine {

class Sprite;

class ParticleSystem : public Behaviour {
 public:
  struct Particle {
    Vec3 position;   // world (canvas) coordinates
    float size = 0;  // width and height in canvas units
    Color color;
    float rotation = 0;  // degrees about z
  };
  static constexpr std::size_t kMaxParticles = 1000;  // further emission is dropped

  const Sprite* sprite() const { return sprite_; }
  void setSprite(const Sprite* s) { setDrawn(sprite_, s); }
  bool playOnAwake = true;
  float duration = 5;
  bool loop = true;
  float rate = 10;
  int burst = 0;
  float lifetime = 1;
  float speed = 100;
  float spread = 30;
  float gravity = 0;
  float startSize = 32;
  float endSize = 32;
  Color color;
  Color endColor;
  float spin = 0;  // degrees a second, the fastest tumble (0: no tumbling)

  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& other);  // settings only: a copy starts empty
  static void describe(TypeBuilder<ParticleSystem>& t);

  void play();   // (re)starts the emission cycle; living particles stay
  void stop();   // ends emission; living particles fade out over their lifetime
  void clear();  // removes every living particle at once
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  const std::vector<Particle>& particles() const { return particles_; }

  // Moves the simulation on by `dt` seconds (update() calls it with scaled time).
  void step(float dt);

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  struct Motion {
    Vec3 velocity;
    float age = 0;
    float scale = 1;  // the emitter's world scale when this particle left it
    float spin = 0;   // degrees a second
  };
  void emit(int count);
  void emitAtRate(float seconds);
  void advanceParticles(float dt);
  void advanceEmission(float dt);

  const Sprite* sprite_ = nullptr;
  std::vector<Particle> particles_;
  std::vector<Motion> motion_;  // parallel to particles_
  Random random_;
  bool emitting_ = false;
  float cycleTime_ = 0;
  float pending_ = 0;  // fractional particles owed by the rate
};

}  // namespace engine
