#pragma once
// The game's GameAnalytics calls. Each is guarded: a failing SDK call is logged and
// play goes on.
#include <string>

namespace engine {
class Runtime;
}

namespace game::game_analytics {

inline constexpr const char* kFreeModeProgression = "FreeMode";
inline constexpr const char* kMultiplayerProgression = "MultiplayerMode";
inline constexpr const char* kABSplitKey = "GLMisWorld";
inline constexpr const char* kABSplitDefault = "0";

// Initialises the SDK (the ad manager's and the splash's start-up).
void initialise(engine::Runtime& rt);
// Progression Start of "FreeMode" or "MultiplayerMode", score 1.
void levelStarted(engine::Runtime& rt, bool freeMode);
// Progression Complete of "FreeMode" or "MultiplayerMode", score 1.
void levelCompleted(engine::Runtime& rt, bool freeMode);
// Custom dimension 01 = the memory class, e.g. "4GB".
void setMemoryClass(engine::Runtime& rt, const std::string& memoryClass);

}  // namespace game::game_analytics
