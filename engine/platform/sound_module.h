#pragma once
// The seam to the sound module (libdressup_sound.so: SDL_mixer and the decoders
// and sound servers it links). The window opens it after its first frame is
// shown, so neither start-up nor a headless run loads that stack.
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

class SoundModule {
 public:
  virtual ~SoundModule() = default;
  // The sound device (44.1 kHz stereo); nullptr with the reason when there is none.
  virtual std::unique_ptr<AudioBackend> openAudio(std::string& error) = 0;
};

// The module, loaded on first use; nullptr with the reason when it cannot be loaded.
SoundModule* soundModule(std::string& error);

// Called by the module's code when it is loaded or linked in.
void provideSoundModule(SoundModule& module);

}  // namespace engine
