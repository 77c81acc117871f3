// Until the desktop front-end exists, the game has no window.
#include "app/game_setup.h"

namespace dressup {
bool windowAvailable() { return false; }
int runWindowed(const CommandLine&) { return 1; }
}  // namespace dressup
