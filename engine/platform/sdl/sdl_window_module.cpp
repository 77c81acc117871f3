// The window module's side of engine/platform/window_module.h: built into
// libdressup_window.so with the rest of this folder, and linked straight into
// the tests of the window code.
#include "engine/platform/sdl/sdl_window.h"
#include "engine/platform/window_module.h"

namespace engine {
namespace {

class SdlWindowModule final : public WindowModule {
 public:
  std::unique_ptr<GameWindow> openWindow(const WindowOptions& options, std::string& error) override {
    return SdlWindow::open(options, error);
  }
};

SdlWindowModule theModule;
// Runs when the module is loaded (or the program starts, when linked in).
const bool provided = (provideWindowModule(theModule), true);

}  // namespace
}  // namespace engine
