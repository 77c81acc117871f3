#pragma once
// A backend without a device: a voice "plays" for the length written in its WAV
// header (0 s for a missing file), measured on the runtime's real clock, so tests
// and scripted runs can ask what is audible at any moment.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_backend.h"

namespace engine {

class Clock;

class HeadlessAudioBackend : public AudioBackend {
 public:
  struct Voice {
    std::string sound;  // resource path
    float volume = 1;   // the source's volume, before the master volume
    bool loop = false;
    std::int64_t startMicros = 0;
    std::int64_t lengthMicros = 0;
  };

  explicit HeadlessAudioBackend(const Clock& clock) : clock_(clock) {}

  int play(const Sound& sound, float volume, bool loop) override;
  void stop(int voice) override;
  bool playing(int voice) const override;
  void setMasterVolume(float volume) override { master_ = volume; }
  void update() override;
  // Voices are timed on the app's real time, which stands still while it is
  // covered, so a paused voice resumes where it was; this records the state.
  void setPaused(bool paused) override { paused_ = paused; }
  bool paused() const { return paused_; }

  float masterVolume() const { return master_; }
  const Voice* voice(int id) const;
  std::size_t voiceCount() const { return voices_.size(); }  // started and not yet reaped
  // Length of a sound as this backend plays it (cached per file).
  double lengthSeconds(const Sound& sound);

 private:
  const Clock& clock_;
  float master_ = 1;
  bool paused_ = false;
  int nextId_ = 1;
  std::unordered_map<int, Voice> voices_;
  std::map<std::string, double, std::less<>> lengths_;
};

}  // namespace engine
