#include "engine/platform/window_module.h"

#include "engine/platform/module_loader.h"

namespace engine {

namespace {
constinit ModuleSlot windowSlot("libdressup_window.so");
}  // namespace

void provideWindowModule(WindowModule& module) { windowSlot.provide(&module); }

WindowModule* windowModule(std::string& error) { return static_cast<WindowModule*>(windowSlot.get(error)); }

WindowRenderer windowRendererNamed(std::string_view name) {
  if (name == "gpu") return WindowRenderer::Gpu;
  if (name == "software") return WindowRenderer::Software;
  return WindowRenderer::Auto;
}

}  // namespace engine
