/*
 * Plays each sound as a numbered voice on its own SDL_mixer channel. open starts the audio
 * subsystem and device and is the way to get an instance. play fetches the decoded chunk, finds a
 * channel and records the pair in both owner_ and channelOf_, which have to agree; stop and update
 * clear both together. update must run regularly, because a channel whose sound has ended stays
 * reserved until then.
 */
#include "engine/platform/sdl/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

int mixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * static_cast<float>(MIX_MAX_VOLUME)));
}

// While the audio drivers are probed, the sound library's own error lines (one
// per driver and configuration file tried, when there is no sound device) go
// nowhere; the caller reports the outcome in one clear line.
class QuietStderr {
 public:
  QuietStderr() : saved_(::dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Redirects only if the old descriptor was saved, since it could not be put back otherwise.
    // This affects the whole process until the destructor runs.
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open(std::string& error) {
  const QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    // Undoes the successful init above, so a failed open leaves no audio subsystem reference
    // behind.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
  // Sized by what the mixer granted, not by what was asked, so each index is a real channel.
  backend->owner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
  return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
  // Playback stops before the samples it reads are freed; the device and subsystem then close in
  // the reverse order of open.
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : chunks_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::chunkFor(const Sound& sound) {
  if (sound.file().empty()) return nullptr;  // a missing resource plays nothing
  const std::string key = sound.file().string();
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(key.c_str());
  if (!chunk) log().warning("cannot decode sound '" + sound.path() + "' (" + key + "): " + Mix_GetError());
  // Failures are stored as nullptr too, so a bad file is tried and logged once.
  chunks_.emplace(key, chunk);
  return chunk;
}

int SdlMixerBackend::freeChannel() {
  for (std::size_t ch = 0; ch < owner_.size(); ++ch) {
    if (owner_[ch] == 0 && !Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
  }
  const int before = static_cast<int>(owner_.size());
  // Doubles the channels when none is free: 16 become 32, and channel 16, the first new one, is
  // returned.
  const int now = Mix_AllocateChannels(before * 2);
  if (now <= before) return -1;
  owner_.resize(static_cast<std::size_t>(now), 0);
  return before;
}

int SdlMixerBackend::play(const Sound& sound, float volume, bool loop) {
  Mix_Chunk* chunk = chunkFor(sound);
  if (!chunk) return 0;
  const int channel = freeChannel();
  if (channel < 0) return 0;
  Mix_Volume(channel, mixerVolume(volume));
  // A loop count of -1 repeats until stopped, 0 plays once. Voice ids start at 1, which leaves 0
  // to mean "not played" here and "free" in owner_.
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
  const int voice = nextVoice_++;
  owner_[static_cast<std::size_t>(channel)] = voice;
  channelOf_[voice] = channel;
  return voice;
}

void SdlMixerBackend::stop(int voice) {
  auto it = channelOf_.find(voice);
  // An ended voice that update has dropped is ignored, so an old id cannot stop a newer sound on
  // the same channel.
  if (it == channelOf_.end()) return;
  Mix_HaltChannel(it->second);
  owner_[static_cast<std::size_t>(it->second)] = 0;
  channelOf_.erase(it);
}

bool SdlMixerBackend::playing(int voice) const {
  auto it = channelOf_.find(voice);
  return it != channelOf_.end() && Mix_Playing(it->second) != 0;
}

void SdlMixerBackend::setMasterVolume(float volume) { Mix_MasterVolume(mixerVolume(volume)); }

void SdlMixerBackend::update() {
  for (auto it = channelOf_.begin(); it != channelOf_.end();) {
    if (Mix_Playing(it->second)) {
      ++it;
      continue;
    }
    owner_[static_cast<std::size_t>(it->second)] = 0;
    it = channelOf_.erase(it);
  }
}

// Paused channels still count as playing, so no new sound takes their place.
void SdlMixerBackend::setPaused(bool paused) {
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

}  // namespace engine
