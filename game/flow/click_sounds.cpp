/*
 * Plays one randomly drawn entry of a screen's sound list, with a separate count of usable entries
 * so that a short list shows up before anyone clicks.
 */
#include "game/flow/click_sounds.h"

#include "engine/core/runtime.h"
#include "engine/log/log.h"

namespace game {

void playClickSound(engine::Runtime& rt, const SoundSources& sounds, const std::string& owner) {
  const int i = rt.random().range(0, kClickSoundCount);
  engine::log().info(" Sound Played is = " + std::to_string(i));
  // The size is tested before the handle is read: two entries and i = 2 give a null source and a
  // logged error.
  engine::AudioSource* source = static_cast<std::size_t>(i) < sounds.size() ? sounds[static_cast<std::size_t>(i)].get() : nullptr;
  if (!source) {
    engine::log().error(owner + ": SoundsArray has no sound " + std::to_string(i));
    return;
  }
  source->play();
}

void requireClickSounds(const SoundSources& sounds, const std::string& owner) {
  int playable = 0;
  // Later entries cannot make up for an empty slot among the first three, because the draw never
  // reaches them.
  for (int i = 0; i < kClickSoundCount && static_cast<std::size_t>(i) < sounds.size(); ++i)
    if (sounds[static_cast<std::size_t>(i)].get()) ++playable;
  if (playable < kClickSoundCount)
    engine::log().error(owner + ": SoundsArray needs " + std::to_string(kClickSoundCount) + " click sounds, has " +
                        std::to_string(playable));
}

}  // namespace game
