#pragma once
// The listener: one global volume (0..1) over everything the runtime plays, now
// and later. The component itself has no settings; scenes may carry one.
#include "engine/core/component.h"

namespace engine {

class AudioListener : public Component {
 public:
  static void describe(TypeBuilder<AudioListener>&) {}

  // Needs installAudio(); without it the call logs a warning and does nothing.
  static void setVolume(Runtime& runtime, float volume);
  static float volume(Runtime& runtime);  // 1 when no audio system is installed
};

}  // namespace engine
