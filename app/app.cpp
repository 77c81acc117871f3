#include "app/app.h"

#include <cstdio>

namespace dressup {
int runApp(int, char**) {
  std::puts("dressup: the game is being assembled; nothing to run yet");
  return 0;
}
}  // namespace dressup
