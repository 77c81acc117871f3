/*
 * Stands between sound sources and a replaceable backend. Starting a sound logs it, hands it to
 * the backend and maps a fresh id to the backend's voice; later calls go through that map, and
 * unknown ids are ignored. Once a frame, finished voices leave the map before the backend updates.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/headless_audio_backend.h"

namespace engine {

namespace {
float clamp01(float v) { return v >= 0 ? std::min(v, 1.0f) : 0.0f; }  // NaN -> 0
}  // namespace

AudioSystem::AudioSystem(Runtime& runtime)
    : runtime_(runtime), backend_(std::make_unique<HeadlessAudioBackend>(runtime.clock())) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_unique<HeadlessAudioBackend>(runtime_.clock());
  voices_.clear();
  backend_ = std::move(backend);
  backend_->setMasterVolume(master_);
}

int AudioSystem::play(const Sound& sound, float volume, bool loop) {
  volume = clamp01(volume);
  PlayRecord r;
  r.sound = sound.path();
  r.volume = volume * master_;
  r.sourceVolume = volume;
  r.loop = loop;
  r.time = runtime_.clock().time();
  r.realTime = runtime_.clock().realtimeSinceStartup();
  if (played_.size() >= kKeptPlays) played_.pop_front();
  played_.push_back(std::move(r));

  const int backendVoice = backend_->play(sound, volume, loop);
  if (backendVoice <= 0) return 0;
  const int id = nextVoice_++;
  voices_.emplace(id, backendVoice);
  return id;
}

void AudioSystem::stop(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  backend_->stop(it->second);
  voices_.erase(it);
}

bool AudioSystem::playing(int voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && backend_->playing(it->second);
}

void AudioSystem::stopAll() {
  for (const auto& [id, backendVoice] : voices_) backend_->stop(backendVoice);
  voices_.clear();
}

std::size_t AudioSystem::playingCount() const {
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [this](const auto& v) { return backend_->playing(v.second); }));
}

void AudioSystem::setMasterVolume(float volume) {
  master_ = clamp01(volume);
  backend_->setMasterVolume(master_);
}

void AudioSystem::lateUpdate(Runtime&) {
  // Forget finished voices before the backend reaps them, while it still knows them.
  std::erase_if(voices_, [this](const auto& v) { return !backend_->playing(v.second); });
  backend_->update();
}

// Repeated calls return the system already installed, keeping its backend and voices.
AudioSystem& installAudio(Runtime& runtime) {
  if (AudioSystem* s = runtime.system<AudioSystem>()) return *s;
  return runtime.addSystem<AudioSystem>(runtime);
}

}  // namespace engine
