#pragma once
// ModelIdle: the dressed model's idle life. It sits on an object of its own that
// holds the character, so it never competes with the animators that zoom and pose
// the character: every frame it sets only its own object's transform.
//  - breathing: a slow rise and fall, stretching her a little upwards from the feet;
//  - weight shift: a small sway from foot to foot about her feet, with the hips
//    moving sideways, so her feet stay on the stage;
//  - blinking: `eyelids` (closed eyes for the skin she wears) shows for
//    `blinkLength` every `blinkGapMin`..`blinkGapMax` seconds, now and then twice.
// The pivot is her feet as the character currently stands (`character`'s position
// and scale), and when the character is scaled up (the face zoom for make-up) the
// motion shrinks with the square of the zoom, so the face holds still to be made up.
// `motion` scales breathing and sway (0 keeps her still, for reduced motion); blinking
// goes on. It runs on scaled time: a paused game holds her where she is. Blinks draw
// from a generator of their own (seeded from the game's seed), so the idle life never
// changes what the game itself draws.
// Nothing here shows, hides or swaps a wardrobe layer.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {
class SceneObject;
class Sprite;
class UiImage;
}  // namespace engine

namespace game {

class ModelIdle : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> character;   // the figure inside this object (its feet are the pivot)
  engine::Vec3 feet{0, -572, 0};                // her feet, in the character's own coordinates
  float restScale = 0.95f;                      // the character's scale when not zoomed
  float breathPeriod = 3.6f;                    // seconds
  float breathDepth = 0.008f;                   // share of her height she grows when breathing in
  float swayPeriod = 7.0f;                      // seconds for a shift to one side and back
  float swayDegrees = 0.7f;                     // lean at the far side
  float swayShift = 4.0f;                       // sideways hip shift at the far side (character units)
  float motion = 1.0f;                          // 0..1: how much of the breathing and sway plays
  engine::Ref<engine::UiImage> skin;            // the body image: its sprite tells the skin tone
  std::vector<const engine::Sprite*> skinSprites;  // the body sprites, one per skin tone
  engine::Ref<engine::UiImage> eyelids;         // closed eyes, shown during a blink
  std::vector<const engine::Sprite*> lidSprites;   // closed eyes for each entry of skinSprites
  float blinkGapMin = 2.2f, blinkGapMax = 5.5f;  // seconds between blinks
  float blinkLength = 0.12f;                    // seconds the eyes stay closed
  float doubleBlinkChance = 0.2f;

  static void describe(engine::TypeBuilder<ModelIdle>& t);
  void onEnable() override;
  void update() override;
  void advance(float dt);  // what update() does with the frame's scaled delta

  // Puts her in the rest pose with open eyes and returns what to put back.
  struct Moment {
    engine::Vec3 position, eulerAngles, scale;
    bool lidsShown = false;
  };
  Moment holdAtRest();
  void resume(const Moment& m);

  float idleTime() const { return time_; }
  bool blinking() const { return closedLeft_ > 0; }

 private:
  void pose();
  void blink(float dt);
  void showLids(bool closed);
  float drawGap();

  engine::Random random_;
  float time_ = 0;
  float nextBlink_ = 0;   // seconds until the next blink starts
  float closedLeft_ = 0;  // seconds the eyes stay closed
  bool secondBlink_ = false;
};

// Holds the idle model under `root` (if there is one) in her rest pose with open eyes
// while it lives: a picture of the look, not of a moment of breathing or a blink.
class IdleAtRest {
 public:
  explicit IdleAtRest(const engine::SceneObject& root);
  ~IdleAtRest();
  IdleAtRest(const IdleAtRest&) = delete;
  IdleAtRest& operator=(const IdleAtRest&) = delete;

 private:
  ModelIdle* idle_ = nullptr;
  ModelIdle::Moment moment_;
};

}  // namespace game
