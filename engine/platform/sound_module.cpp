#include "engine/platform/sound_module.h"

#include "engine/platform/module_loader.h"

namespace engine {
namespace {

SoundModule* provided = nullptr;  // constant-initialised, as the raster module's

}  // namespace

void provideSoundModule(SoundModule& module) { provided = &module; }

SoundModule* soundModule(std::string& error) {
  static ModuleLoad load;
  if (providedOrLoaded(provided, "libdressup_sound.so", load)) return provided;
  error = load.failure;
  return nullptr;
}

}  // namespace engine
