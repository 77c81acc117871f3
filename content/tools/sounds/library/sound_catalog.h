#pragma once
// The list of sounds to generate, by the name the game asks for.

#include <functional>
#include <string>
#include <vector>

#include "synth/sample_buffer.h"

namespace sounds {

enum class SoundKind { Effect, Loop };

struct SoundEntry {
  std::string name;  // e.g. "sfx/click1"; the file is <name>.wav
  SoundKind kind;
  std::function<Samples()> render;  // raw, before finishing
  double peak_trim_db = 0.0;         // below the usual peak, for dense sounds
};

std::vector<SoundEntry> sound_catalog();

// Renders an entry and applies the finishing that suits its kind.
Samples render_finished(const SoundEntry& entry);

}  // namespace sounds
