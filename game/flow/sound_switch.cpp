/*
 * Keeps the sound flag, the global volume and the button icon in step, with SoundOn as the source
 * for the other two.
 */
#include "game/flow/sound_switch.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/ui/ui_image.h"
#include "game/state/game_manager.h"

namespace game {
namespace {

void setIcon(engine::Runtime& rt, const char* path) {
  engine::SceneObject* button = rt.find(kSoundSwitchObject);
  engine::UiImage* image = button ? button->get<engine::UiImage>() : nullptr;
  // A missing button only costs the icon: toggleSound has already changed the flag and volume by
  // then.
  if (!image) {
    engine::log().error(std::string("sound switch: no scene object \"") + kSoundSwitchObject + "\" with an Image");
    return;
  }
  image->setSprite(rt.resources().sprite(path));
}

}  // namespace

void toggleSound(engine::Runtime& rt) {
  GameManager& state = GameManager::instance();
  // Flipped first, because the volume and icon below follow the new value: true becomes false,
  // then volume 0 and "bag/Off".
  state.SoundOn = !state.SoundOn;
  engine::AudioListener::setVolume(rt, state.SoundOn ? 1.0f : 0.0f);
  setIcon(rt, state.SoundOn ? kSoundOnIcon : kSoundOffIcon);
}

void showSoundIcon(engine::Runtime& rt) { setIcon(rt, GameManager::instance().SoundOn ? kSoundOnIcon : kSoundOffIcon); }

}  // namespace game
