#include "engine/platform/module_loader.h"

#include <dlfcn.h>

#include <system_error>

namespace engine {

std::filesystem::path programDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

bool loadModule(const std::string& fileName, std::string& error) {
#ifdef __EMSCRIPTEN__
  // The browser build links every module's code in; a slot it did not fill has no module.
  error = fileName + " is not part of the browser build";
  return false;
#endif
  const std::filesystem::path file = programDir() / fileName;
  // RTLD_LAZY: functions are bound on their first call, as for the program's own
  // libraries; binding the window's sixty libraries at once costs start-up time.
  // RTLD_NODELETE: never unmapped, so objects and library caches made through the
  // module stay valid to the end (and leak checkers can still name their code).
  if (dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE)) return true;
  const char* why = dlerror();
  error = "cannot load " + fileName + " from " + file.parent_path().string() +
          " (it is built with the program and belongs next to it): " + (why ? why : "unknown reason");
  return false;
}

void* ModuleSlot::get(std::string& error) {
  if (void* module = provided_.load(std::memory_order_acquire)) return module;
  std::lock_guard lock(loading_);
  if (!provided_.load() && !tried_) {
    tried_ = true;
    if (loadModule(fileName_, failure_) && !provided_.load())
      failure_ = std::string(fileName_) + " was loaded but provided nothing";
  }
  void* module = provided_.load();
  if (!module) error = failure_;
  return module;
}

bool ModuleSlot::tried() const {
  if (provided_.load(std::memory_order_acquire)) return true;
  std::lock_guard lock(loading_);
  return tried_;
}

}  // namespace engine
