#pragma once
// The click sound of every menu button: one of the first three sources of the
// screen's SoundsArray, drawn at random, with the log line " Sound Played is = i".
// A list with fewer than three sources is a scene error, reported when the screen
// starts (requireClickSounds) and again, with the index, if a missing one is drawn.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"

namespace engine {
class Runtime;
}

namespace game {

using SoundSources = std::vector<engine::Ref<engine::AudioSource>>;

inline constexpr int kClickSoundCount = 3;

void playClickSound(engine::Runtime& rt, const SoundSources& sounds, const std::string& owner);
// Logs an error naming `owner` when `sounds` has fewer than three playable sources.
void requireClickSounds(const SoundSources& sounds, const std::string& owner);

}  // namespace game
