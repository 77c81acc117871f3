#pragma once
// Plays sounds through SDL2_mixer: each Sound file is decoded once into a chunk
// and kept; every voice gets a mixer channel of its own, and more channels are
// allocated when all are busy. A voice's own volume is its channel's volume; the
// master volume is the mixer's master volume, so it reaches playing voices at once.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend final : public AudioBackend {
 public:
  static constexpr int kFirstChannels = 16;

  // Opens the audio device (44.1 kHz stereo); nullptr with the reason when there is none.
  static std::unique_ptr<SdlMixerBackend> open(std::string& error);
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  int play(const Sound& sound, float volume, bool loop) override;
  void stop(int voice) override;
  bool playing(int voice) const override;
  void setMasterVolume(float volume) override;
  void update() override;
  void setPaused(bool paused) override;

  int channelCount() const { return static_cast<int>(owner_.size()); }
  std::size_t cachedChunkCount() const { return chunks_.size(); }

 private:
  SdlMixerBackend() = default;
  Mix_Chunk* chunkFor(const Sound& sound);
  int freeChannel();

  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by file; nullptr: could not be decoded
  std::vector<int> owner_;                              // voice id on each channel, 0 = free
  std::unordered_map<int, int> channelOf_;              // voice id -> channel
  int nextVoice_ = 1;
};

}  // namespace engine
