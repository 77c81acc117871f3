#include "engine/runtime_setup.h"

#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"
#include "engine/physics/trigger_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/pointer_system.h"

namespace engine {

void installStandardSystems(Runtime& rt) {
  installUiSystems(rt);  // pointer input first: it runs at the start of the frame
  installTweens(rt);
  installAudio(rt);
  installPhysics(rt);
}

}  // namespace engine
