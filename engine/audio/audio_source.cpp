/*
 * Starts and stops sounds through the runtime's AudioSystem and remembers the voice ids it gets
 * back. The clip has one voice, replaced at each play(), while one-shots collect in a list so that
 * disabling can end them too. Id 0 means no voice; the system hands out ids from 1, so stopping 0
 * does nothing.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"

namespace engine {

DRESSUP_COMPONENT(AudioSource, "AudioSource")

AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), loop(other.loop), volume(other.volume), playOnAwake(other.playOnAwake) {}

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("volume", &AudioSource::volume)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .op("Play", &AudioSource::play)
      .op("Stop", &AudioSource::stop);
}

AudioSystem* AudioSource::audio() const {
  Runtime* rt = object().runtime();
  return rt ? rt->system<AudioSystem>() : nullptr;
}

AudioSystem* AudioSource::audio() {
  // as_const picks the const overload, which looks up the system without logging; a plain call
  // would recurse.
  AudioSystem* a = std::as_const(*this).audio();
  if (!a && !warned_) {
    warned_ = true;
    log().warning("AudioSource on '" + object().path() + "': no audio system installed, staying silent");
  }
  return a;
}

void AudioSource::play() {
  AudioSystem* a = audio();
  if (!a) return;
  // The old voice ends first, so repeated calls restart the clip rather than layer it. With no
  // clip set, play() only stops.
  a->stop(voice_);
  voice_ = 0;
  if (clip) voice_ = a->play(*clip, volume, loop);
}

void AudioSource::stop() {
  if (AudioSystem* a = audio()) a->stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  const AudioSystem* a = audio();
  return a && voice_ != 0 && a->playing(voice_);
}

void AudioSource::playOneShot(const Sound* sound, float volumeScale) {
  if (!sound) return;
  AudioSystem* a = audio();
  if (!a) return;
  // Dropping finished voices here keeps the list from growing over a long-lived source's many
  // one-shots.
  std::erase_if(oneShots_, [a](int v) { return !a->playing(v); });
  if (const int v = a->play(*sound, volume * volumeScale, false)) oneShots_.push_back(v);
}

void AudioSource::onEnable() {
  // Checking the clip first also spares a source with nothing to play the missing-system warning.
  if (playOnAwake && clip) play();
}

void AudioSource::onDisable() { stopEverything(); }

void AudioSource::stopEverything() {
  // Uses the quiet lookup, so disabling a source without an audio system doesn't log a warning.
  if (AudioSystem* a = std::as_const(*this).audio()) {
    a->stop(voice_);
    for (int v : oneShots_) a->stop(v);
  }
  voice_ = 0;
  oneShots_.clear();
}

}  // namespace engine
