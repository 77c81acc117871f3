#pragma once
// What actually makes sound. The runtime's AudioSystem owns one backend: the
// headless one by default, the window front-end plugs in a real mixer.
namespace engine {

class Sound;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts `sound` at `volume` (the source's own 0..1 volume; the backend applies
  // the master volume on top). Returns a voice id > 0, or <= 0 if nothing started.
  virtual int play(const Sound& sound, float volume, bool loop) = 0;
  virtual void stop(int voice) = 0;
  // False once a voice has finished, was stopped, or was never known.
  virtual bool playing(int voice) const = 0;
  // Global 0..1 volume; applies at once to voices already playing and to later ones.
  virtual void setMasterVolume(float volume) = 0;
  // Called once a frame (reaps finished voices, pumps the device).
  virtual void update() {}
  // Holds every voice where it is (the app is covered), or lets them play on.
  virtual void setPaused(bool paused) = 0;
};

}  // namespace engine
