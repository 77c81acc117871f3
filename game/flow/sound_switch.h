#pragma once
// The game's one sound switch (main menu, mode selection, settings panel): SoundOn of
// the game state, the global audio volume (0 or 1) and the icon of the scene object
// named "sound" ("bag/On" or "bag/Off").
namespace engine {
class Runtime;
}

namespace game {

inline constexpr const char* kSoundSwitchObject = "sound";
inline constexpr const char* kSoundOnIcon = "bag/On";
inline constexpr const char* kSoundOffIcon = "bag/Off";

// Flips SoundOn, sets the volume and the icon.
void toggleSound(engine::Runtime& rt);
// Sets the "sound" object's icon to match SoundOn (the settings panel, when shown).
void showSoundIcon(engine::Runtime& rt);

}  // namespace game
