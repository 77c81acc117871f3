#include "engine/platform/window_module.h"

#include "engine/platform/module_loader.h"

namespace engine {
namespace {

WindowModule* provided = nullptr;  // constant-initialised, as the raster module's

}  // namespace

void provideWindowModule(WindowModule& module) { provided = &module; }

WindowModule* windowModule(std::string& error) {
  static ModuleLoad load;
  if (providedOrLoaded(provided, "libdressup_window.so", load)) return provided;
  error = load.failure;
  return nullptr;
}

WindowRenderer windowRendererNamed(std::string_view name) {
  if (name == "gpu") return WindowRenderer::Gpu;
  if (name == "software") return WindowRenderer::Software;
  return WindowRenderer::Auto;
}

}  // namespace engine
