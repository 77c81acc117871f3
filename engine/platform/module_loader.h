#pragma once
// Loads a part of the engine that lives in a shared module next to the program
// (its $ORIGIN): the drawing and PNG code with Cairo and libpng, the window with
// SDL. A headless run that never draws or reads a picture maps none of their
// libraries. A module is loaded once and stays loaded until exit: what it handed
// out (objects, caches of the libraries under it) may live as long as the process.
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>

namespace engine {

// The folder of the running program (the target of /proc/self/exe).
std::filesystem::path programDir();

// Loads `fileName` from programDir(); false with a message naming the file, the
// folder and the loader's reason when it is missing or cannot be loaded.
bool loadModule(const std::string& fileName, std::string& error);

// One seam's module: the interface it provides, set from the module's static
// initialisers when it is linked in or loaded, or else loaded (once) from
// `fileName` on the first get(). Safe from any thread: the simulator's players on
// their threads may each be the first to draw or read a picture.
class ModuleSlot {
 public:
  explicit ModuleSlot(const char* fileName) : fileName_(fileName) {}
  // Called by the module's initialisers, inside the loading get() on its thread.
  void provide(void* module) { provided_.store(module, std::memory_order_release); }
  // The module's interface; nullptr with the reason when it cannot be loaded.
  void* get(std::string& error);
  bool tried() const;

 private:
  const char* fileName_;
  std::atomic<void*> provided_{nullptr};
  mutable std::mutex loading_;  // guards tried_ and failure_
  bool tried_ = false;
  std::string failure_;
};

}  // namespace engine
