#pragma once
// Loads a part of the engine that lives in a shared module next to the program
// (its $ORIGIN): the drawing and PNG code with Cairo and libpng, the window with
// SDL. A headless run that never draws or reads a picture maps none of their
// libraries. A module is loaded once and stays loaded until exit: what it handed
// out (objects, caches of the libraries under it) may live as long as the process.
#include <filesystem>
#include <string>

namespace engine {

// The folder of the running program (the target of /proc/self/exe).
std::filesystem::path programDir();

// Loads `fileName` from programDir(); false with a message naming the file, the
// folder and the loader's reason when it is missing or cannot be loaded.
bool loadModule(const std::string& fileName, std::string& error);

// What a seam remembers of its module: one attempt to load it, and why it failed.
struct ModuleLoad {
  bool tried = false;
  std::string failure;
};

// `provided`, which the module sets from its static initialisers when it is linked
// in or loaded; otherwise loads `fileName` (once) and leaves the reason in `load`.
template <class Interface>
Interface* providedOrLoaded(Interface* const& provided, const std::string& fileName, ModuleLoad& load) {
  if (!provided && !load.tried) {
    load.tried = true;
    if (loadModule(fileName, load.failure) && !provided) load.failure = fileName + " was loaded but provided nothing";
  }
  return provided;
}

}  // namespace engine
