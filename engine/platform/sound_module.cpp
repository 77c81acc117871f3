#include "engine/platform/sound_module.h"

#include "engine/platform/module_loader.h"

namespace engine {

namespace {

// Made on first use, so a module linked into the program may provide itself from
// its static initialisers before or after this file's own.
ModuleSlot& soundSlot() {
  static ModuleSlot slot("libdressup_sound.so");
  return slot;
}

}  // namespace

void provideSoundModule(SoundModule& module) { soundSlot().provide(&module); }

SoundModule* soundModule(std::string& error) { return static_cast<SoundModule*>(soundSlot().get(error)); }

}  // namespace engine
