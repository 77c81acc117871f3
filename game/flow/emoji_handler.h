#pragma once
// EmojieHandler: the emoji spawner of a level scene. It clones `emojiPlayer` (an
// inactive template object carrying a PlayGif) under `canvas`, once per emoji, at a
// random spot around `centerPoint`, and leaves each clone to play and remove itself.
//
// The handler whose object was created last is the live one (instance()); it is
// forgotten when its object is destroyed. Every mood call starts its own routine:
// calls neither queue nor cancel each other. Test keys, read every frame: space ->
// sad, a -> happy, s -> angry, each with emojiCount emojis.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/effects/play_gif.h"
#include "game/flow/emoji.h"

namespace game {

class EmojieHandler : public engine::Behaviour {
 public:
  std::vector<Emoji> happyEmojies, sadEmojies, angryEmojies;
  engine::Vec3 centerPoint{0, 0, 0};  // world (canvas) position of the spawn area's centre
  float boundsFromCenter = 300;
  engine::Ref<engine::SceneObject> canvas;       // parent of every spawned emoji
  engine::Ref<engine::SceneObject> emojiPlayer;  // the template that is cloned
  engine::Ref<PlayGif> playgif;                  // the template's frame player; empty = emojiPlayer's own
  int emojiCount = 1;

  static constexpr float kHappyMinOffset = 50;
  static constexpr float kGapSeconds = 0.15f;       // between happy or sad emojis
  static constexpr float kAngryGapSeconds = 0.25f;  // between angry emojis

  static void describe(engine::TypeBuilder<EmojieHandler>& t);

  // The live handler, or nullptr when none exists.
  static EmojieHandler* instance();

  // Spawns `count` emojis of `type` one after another; a type other than Happy, Sad
  // or Angry, or a count <= 0, spawns nothing. Run it as a routine of this handler.
  engine::Routine InstentiateEmojies(EmojiType type, int count);
  // Starts InstentiateEmojies(type, count) as a new routine of this handler (nothing
  // while the handler's object is inactive).
  void ShowEmojies(EmojiType type, int count);
  void HappyMood() { ShowEmojies(EmojiType::Happy, emojiCount); }
  void SadMood() { ShowEmojies(EmojiType::Sad, emojiCount); }
  void AngryMood() { ShowEmojies(EmojiType::Angry, emojiCount); }

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  const std::vector<Emoji>* poolOf(EmojiType type) const;
  bool spawnOne(EmojiType type);  // false when the scene data cannot spawn (logged)
};

}  // namespace game
