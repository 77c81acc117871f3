#include "engine/platform/sound_module.h"

#include "engine/platform/module_loader.h"

namespace engine {

namespace {
constinit ModuleSlot soundSlot("libdressup_sound.so");
}  // namespace

void provideSoundModule(SoundModule& module) { soundSlot.provide(&module); }

SoundModule* soundModule(std::string& error) { return static_cast<SoundModule*>(soundSlot.get(error)); }

}  // namespace engine
