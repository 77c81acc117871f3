// The page's sound (engine/platform/sound_module.h): Web Audio. The page makes its
// AudioContext on the first tap or key, as browsers allow; sounds asked for
// before that are not heard. Each sound file is read from the page's file system
// and decoded once; a voice is a buffer source through its own gain into the
// master gain.
#include <emscripten/emscripten.h>

#include "engine/platform/sound_module.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

EM_JS(int, webAudioPlay, (const char* file, float volume, int loop), {
  const audio = Module.dressupAudio;
  if (!audio || !audio.context) return 0;
  const path = UTF8ToString(file);
  const id = ++audio.nextVoice;
  const start = function(buffer) {
    if (!audio.voices.has(id)) return;  // stopped while decoding
    const source = audio.context.createBufferSource();
    const gain = audio.context.createGain();
    source.buffer = buffer;
    source.loop = !!loop;
    gain.gain.value = volume;
    source.connect(gain).connect(audio.master);
    source.onended = function() { audio.voices.delete(id); };
    audio.voices.set(id, source);
    source.start();
    ++audio.started;
  };
  audio.voices.set(id, null);
  let decoded = audio.buffers.get(path);
  if (!decoded) {
    const bytes = FS.readFile(path);
    decoded = audio.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
    audio.buffers.set(path, decoded);
  }
  decoded.then(start, function(e) { audio.voices.delete(id); console.log("sound " + path + ": " + e); });
  return id;
});

EM_JS(void, webAudioStop, (int voice), {
  const audio = Module.dressupAudio;
  if (!audio) return;
  const source = audio.voices.get(voice);
  audio.voices.delete(voice);
  if (source) source.stop();
});

EM_JS(int, webAudioPlaying, (int voice), {
  const audio = Module.dressupAudio;
  return audio && audio.voices.has(voice) ? 1 : 0;
});

EM_JS(void, webAudioVolume, (float volume), {
  const audio = Module.dressupAudio;
  if (audio) audio.volume = volume;
  if (audio && audio.master) audio.master.gain.value = volume;
});

// Suspending the context holds every voice where it is; resuming plays them on.
EM_JS(void, webAudioPause, (int paused), {
  const audio = Module.dressupAudio;
  if (!audio || !audio.context) return;
  if (paused) audio.context.suspend();
  else audio.context.resume();
});

class WebAudioBackend final : public AudioBackend {
 public:
  int play(const Sound& sound, float volume, bool loop) override {
    return webAudioPlay(sound.file().c_str(), volume, loop ? 1 : 0);
  }
  void stop(int voice) override { webAudioStop(voice); }
  bool playing(int voice) const override { return webAudioPlaying(voice) != 0; }
  void setMasterVolume(float volume) override { webAudioVolume(volume); }
  void setPaused(bool paused) override { webAudioPause(paused ? 1 : 0); }
};

class WebSoundModule final : public SoundModule {
 public:
  std::unique_ptr<AudioBackend> openAudio(std::string& error) override {
    if (!EM_ASM_INT({ return Module.dressupAudio ? 1 : 0; })) {
      error = "this browser has no Web Audio";
      return nullptr;
    }
    return std::make_unique<WebAudioBackend>();
  }
};

WebSoundModule theModule;
const bool provided = (provideSoundModule(theModule), true);

}  // namespace
}  // namespace engine
