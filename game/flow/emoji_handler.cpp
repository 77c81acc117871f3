/*
 * Spawns emoji clones in answer to mood calls or test keys. A mood call passes through
 * ShowEmojies, which starts a routine that paces the spawns, and spawnOne makes one clone with
 * randomly chosen frames at a random offset. The frames are written into a shared player just
 * before cloning, so the choice and the clone must stay together in one step without a wait
 * between them. A weak, per-thread registration lets other code find the live handler.
 */
#include "game/flow/emoji_handler.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"

namespace game {

DRESSUP_COMPONENT(EmojieHandler, "EmojieHandler")

namespace {
engine::Ref<EmojieHandler>& registration() {
  thread_local engine::Ref<EmojieHandler> handler;  // weak: resolves to nullptr once it is gone
  return handler;
}
}  // namespace

void EmojieHandler::describe(engine::TypeBuilder<EmojieHandler>& t) {
  t.field("happyEmojies", &EmojieHandler::happyEmojies)
      .field("sadEmojies", &EmojieHandler::sadEmojies)
      .field("angryEmojies", &EmojieHandler::angryEmojies)
      .field("centerPoint", &EmojieHandler::centerPoint)
      .field("boundsFromCenter", &EmojieHandler::boundsFromCenter)
      .field("canvas", &EmojieHandler::canvas)
      .field("emojiPlayer", &EmojieHandler::emojiPlayer)
      .field("playgif", &EmojieHandler::playgif)
      .field("emojiCount", &EmojieHandler::emojiCount)
      .op("HappyMood", &EmojieHandler::HappyMood)
      .op("SadMood", &EmojieHandler::SadMood)
      .op("AngryMood", &EmojieHandler::AngryMood);
}

EmojieHandler* EmojieHandler::instance() { return registration().get(); }

void EmojieHandler::awake() { registration() = engine::Ref<EmojieHandler>(this); }

void EmojieHandler::onDestroy() {
  // Clears the registration only if it still points here. When a newer handler has already
  // registered, destroying the older one must leave the newer one in place.
  if (registration().get() == this) registration() = engine::Ref<EmojieHandler>();
}

void EmojieHandler::update() {
  const engine::Input& input = runtime().input();
  // Separate tests rather than an else chain, so keys pressed in the same frame each start their
  // own routine.
  if (input.keyDown("space")) SadMood();
  if (input.keyDown("a")) HappyMood();
  if (input.keyDown("s")) AngryMood();
}

void EmojieHandler::ShowEmojies(EmojiType type, int count) {
  // Routines of an inactive object would never be ended by its deactivation.
  if (!object().activeInHierarchy()) {
    engine::log().warning("EmojieHandler on " + object().path() + ": inactive, no emojis shown");
    return;
  }
  startRoutine(InstentiateEmojies(type, count));
}

const std::vector<Emoji>* EmojieHandler::poolOf(EmojiType type) const {
  switch (type) {
    case EmojiType::Happy: return &happyEmojies;
    case EmojiType::Sad: return &sadEmojies;
    case EmojiType::Angry: return &angryEmojies;
  }
  // Reached only by a value outside the three moods, such as one cast from an integer.
  return nullptr;
}

engine::Routine EmojieHandler::InstentiateEmojies(EmojiType type, int count) {
  // spawnOne dereferences poolOf(type) unchecked, so this test has to come before the loop.
  if (!poolOf(type)) co_return;
  const float gap = type == EmojiType::Angry ? kAngryGapSeconds : kGapSeconds;
  for (int k = 0; k < count; ++k) {
    // The wait comes before each emoji but the first: three happy ones are due at about 0, 0.15
    // and 0.3 s, three angry ones at 0, 0.25 and 0.5 s.
    if (k > 0) co_await engine::WaitSeconds{gap};
    // Ends the whole series on the first failure, so one gap in the scene data is logged once per
    // call and not once per emoji.
    if (!spawnOne(type)) co_return;
  }
}

bool EmojieHandler::spawnOne(EmojiType type) {
  const std::vector<Emoji>& pool = *poolOf(type);
  engine::SceneObject* original = emojiPlayer.get();
  engine::SceneObject* parent = canvas.get();
  if (pool.empty() || !original || !parent) {
    engine::log().error("EmojieHandler on " + object().path() + ": " +
                        (pool.empty() ? "the emoji pool of mood " + std::to_string(static_cast<int>(type)) + " is empty"
                                      : std::string(original ? "no canvas" : "no emojiPlayer")));
    return false;
  }

  engine::Random& random = runtime().random();
  const Emoji& emoji = pool[static_cast<std::size_t>(random.range(0, static_cast<int>(pool.size())))];
  PlayGif* player = playgif.get();
  if (!player) player = original->get<PlayGif>();
  if (player) player->sprites = emoji.sprites;  // the clone copies the frames chosen for it

  float dx = 0, dy = 0;
  // Happy emojis keep to the positive side of the centre: with bounds of 300, dx is drawn from 50
  // to 300 and dy from 50 to 150. The other moods spread over -300 to 300 on both axes.
  if (type == EmojiType::Happy) {
    dx = random.range(kHappyMinOffset, boundsFromCenter);
    dy = random.range(kHappyMinOffset, boundsFromCenter / 2);
  } else {
    dx = random.range(-boundsFromCenter, boundsFromCenter);
    dy = random.range(-boundsFromCenter, boundsFromCenter);
  }

  engine::SceneObject& copy = runtime().instantiate(*original, *parent);
  copy.setPosition({centerPoint.x + dx, centerPoint.y + dy, 0});
  copy.setLocalEulerAngles({0, 0, 0});
  // The template is inactive, so the clone needs switching on; doing it last means it is already
  // in place when it becomes active.
  copy.setActive(true);
  return true;
}

}  // namespace game
