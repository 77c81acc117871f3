#pragma once
// A component that plays one clip (optionally looping) plus any number of one-shot
// sounds through the runtime's AudioSystem.
//
// - playOnAwake: play() each time the component becomes active and enabled.
// - isPlaying() is about the clip started by play(), not about one-shots.
// - Becoming inactive, disabled or destroyed stops everything this source started,
//   so a loop never outlives its object.
// Without an installed AudioSystem the source stays silent and logs one warning.
#include <vector>

#include "engine/core/component.h"

namespace engine {

class AudioSystem;
class Sound;

class AudioSource : public Behaviour {
 public:
  const Sound* clip = nullptr;
  bool loop = false;
  float volume = 1;
  bool playOnAwake = true;

  AudioSource() = default;
  AudioSource(const AudioSource& other);  // settings only: a copy starts silent
  static void describe(TypeBuilder<AudioSource>& t);

  void play();   // restarts the clip from the beginning
  void stop();   // stops the clip (one-shots play out)
  bool isPlaying() const;
  void playOneShot(const Sound* sound, float volumeScale = 1);

  void onEnable() override;
  void onDisable() override;

 private:
  AudioSystem* audio();
  AudioSystem* audio() const;
  void stopEverything();

  int voice_ = 0;
  std::vector<int> oneShots_;
  bool warned_ = false;
};

}  // namespace engine
