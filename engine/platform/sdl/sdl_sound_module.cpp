// The sound module's side of engine/platform/sound_module.h: built into
// libdressup_sound.so with SdlMixerBackend, and linked straight into its tests.
#include "engine/platform/sdl/sdl_mixer_backend.h"
#include "engine/platform/sound_module.h"

namespace engine {
namespace {

class SdlSoundModule final : public SoundModule {
 public:
  std::unique_ptr<AudioBackend> openAudio(std::string& error) override { return SdlMixerBackend::open(error); }
};

SdlSoundModule theModule;
// Runs when the module is loaded (or the program starts, when linked in).
const bool provided = (provideSoundModule(theModule), true);

}  // namespace
}  // namespace engine
