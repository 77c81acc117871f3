#include "engine/platform/window_module.h"

#include "engine/platform/module_loader.h"

namespace engine {

namespace {

// Made on first use, so a module linked into the program may provide itself from
// its static initialisers before or after this file's own.
ModuleSlot& windowSlot() {
  static ModuleSlot slot("libdressup_window.so");
  return slot;
}

}  // namespace

void provideWindowModule(WindowModule& module) { windowSlot().provide(&module); }

WindowModule* windowModule(std::string& error) { return static_cast<WindowModule*>(windowSlot().get(error)); }

WindowRenderer windowRendererNamed(std::string_view name) {
  if (name == "gpu") return WindowRenderer::Gpu;
  if (name == "software") return WindowRenderer::Software;
  return WindowRenderer::Auto;
}

}  // namespace engine
