/*
 * Forwards the global volume to the runtime's AudioSystem, which clamps and stores it. Nothing is
 * kept here, so a volume set before the system is installed is lost.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/log/log.h"

namespace engine {

DRESSUP_COMPONENT(AudioListener, "AudioListener")

void AudioListener::setVolume(Runtime& runtime, float volume) {
  if (AudioSystem* a = runtime.system<AudioSystem>()) {
    a->setMasterVolume(volume);
  } else {
    log().warning("AudioListener::setVolume: no audio system installed");
  }
}

float AudioListener::volume(Runtime& runtime) {
  const AudioSystem* a = runtime.system<AudioSystem>();
  return a ? a->masterVolume() : 1.0f;
}

}  // namespace engine
