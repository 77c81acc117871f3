/*
 * Adds the two tween systems to a runtime, skipping one already there.
 */
#include "engine/tween/path_tween.h"
#include "engine/tween/tweens.h"

namespace engine {

void installTweens(Runtime& runtime) {
  if (!runtime.system<Tweens>()) runtime.addSystem<Tweens>();
  if (!runtime.system<PathTweens>()) runtime.addSystem<PathTweens>();
}

}  // namespace engine
