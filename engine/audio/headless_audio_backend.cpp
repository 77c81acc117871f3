/*
 * Simulates playback by bookkeeping alone: play() records a voice with its start and length in
 * microseconds, and playing() compares that span with the clock's real time, so the time scale has
 * no effect. A voice that has run out stays readable through voice() until update() or stop()
 * erases it.
 */
#include "engine/audio/headless_audio_backend.h"

#include "engine/audio/wav_info.h"
#include "engine/core/clock.h"
#include "engine/log/log.h"
#include "engine/resources/resources.h"

namespace engine {

double HeadlessAudioBackend::lengthSeconds(const Sound& sound) {
  if (sound.file().empty()) return 0;  // silent stand-in for a missing resource
  const std::string key = sound.file().string();
  if (auto it = lengths_.find(key); it != lengths_.end()) return it->second;
  const std::optional<double> seconds = wavDurationSeconds(sound.file());
  if (!seconds) log().warning("cannot read the WAV header of sound '" + sound.path() + "' (" + key + ")");
  // A failed read is cached as 0 too, so the warning comes once per file.
  return lengths_[key] = seconds.value_or(0.0);
}

int HeadlessAudioBackend::play(const Sound& sound, float volume, bool loop) {
  Voice v;
  v.sound = sound.path();
  v.volume = volume;
  v.loop = loop;
  v.startMicros = clock_.realMicros();
  v.lengthMicros = secondsToMicros(lengthSeconds(sound));
  const int id = nextId_++;
  voices_.emplace(id, std::move(v));
  return id;
}

void HeadlessAudioBackend::stop(int voice) { voices_.erase(voice); }

bool HeadlessAudioBackend::playing(int voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  const Voice& v = it->second;
  // A 1.5 s sound started at 2,000,000 is over at exactly 3,500,000.
  return v.loop || clock_.realMicros() < v.startMicros + v.lengthMicros;
}

const HeadlessAudioBackend::Voice* HeadlessAudioBackend::voice(int id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

void HeadlessAudioBackend::update() {
  std::erase_if(voices_, [this](const auto& entry) { return !playing(entry.first); });
}

}  // namespace engine
