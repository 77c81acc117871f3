#include "engine/platform/raster_module.h"

#include "engine/log/log.h"
#include "engine/platform/module_loader.h"

namespace engine {
namespace {

// Constant-initialised, so a module linked into the program can provide itself
// from its static initialisers in any order.
RasterModule* provided = nullptr;

}  // namespace

void provideRasterModule(RasterModule& module) { provided = &module; }

RasterModule* rasterModule(std::string* error) {
  if (provided) return provided;
  static ModuleLoad load;
  const bool first = !load.tried;
  if (providedOrLoaded(provided, "libdressup_raster.so", load)) return provided;
  if (first) log().error("pictures cannot be read, written or drawn: " + load.failure);
  if (error) *error = load.failure;
  return nullptr;
}

}  // namespace engine
