#include "engine/platform/raster_module.h"

#include "engine/log/log.h"
#include "engine/platform/module_loader.h"

namespace engine {

namespace {

// Made on first use, so a module linked into the program may provide itself from
// its static initialisers before or after this file's own.
ModuleSlot& rasterSlot() {
  static ModuleSlot slot("libdressup_raster.so");
  return slot;
}

}  // namespace

void provideRasterModule(RasterModule& module) { rasterSlot().provide(&module); }

RasterModule* rasterModule(std::string* error) {
  const bool first = !rasterSlot().tried();
  std::string why;
  auto* module = static_cast<RasterModule*>(rasterSlot().get(why));
  if (module) return module;
  if (first) log().error("pictures cannot be read, written or drawn: " + why);
  if (error) *error = why;
  return nullptr;
}

}  // namespace engine
