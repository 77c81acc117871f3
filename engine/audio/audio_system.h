#pragma once
// The runtime's audio service: owns the backend, the master (listener) volume and
// a record of the latest sounds started (kKeptPlays), which tests and scripts read back.
//
// Voices are named by ids this system hands out, so swapping the backend never
// lets an old id reach a voice of the new backend.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/runtime.h"

namespace engine {

struct PlayRecord {
  std::string sound;         // resource path
  float volume = 1;          // what is heard: source volume x master volume (0 = muted)
  float sourceVolume = 1;
  bool loop = false;
  float time = 0;            // scaled clock seconds when it started
  float realTime = 0;        // real seconds since start-up
};

class AudioSystem : public System {
 public:
  explicit AudioSystem(Runtime& runtime);
  ~AudioSystem() override;

  // Replaces the backend; voices of the old one end with it.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  int play(const Sound& sound, float volume, bool loop);  // voice id, 0 if nothing started
  void stop(int voice);
  bool playing(int voice) const;
  void stopAll();
  std::size_t playingCount() const;

  // Listener volume, clamped to 0..1.
  void setMasterVolume(float volume);
  float masterVolume() const { return master_; }

  // The latest sounds started, oldest first; older ones are dropped, so a session
  // of hours keeps no more than this.
  static constexpr std::size_t kKeptPlays = 1000;
  const std::deque<PlayRecord>& played() const { return played_; }
  void clearPlayed() { played_.clear(); }

  void lateUpdate(Runtime&) override;
  void appCovered(Runtime&, bool covered) override { backend_->setPaused(covered); }

 private:
  Runtime& runtime_;
  std::unique_ptr<AudioBackend> backend_;
  float master_ = 1;
  int nextVoice_ = 1;
  std::unordered_map<int, int> voices_;  // our id -> backend id
  std::deque<PlayRecord> played_;
};

// Adds the AudioSystem (headless backend) to the runtime unless it is there already.
// Call it while setting the runtime up, not from inside a frame: the runtime's
// system list must not grow while it is being walked.
AudioSystem& installAudio(Runtime& runtime);

}  // namespace engine
