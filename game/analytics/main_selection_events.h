#pragma once
// The main-selection events ("Starvelle"): which selection name and status each
// moment of play sends. The texts differ in letter case on purpose (dashboards count
// "start" and "Start", "leaved" and "Leaved" as different values).
#include <string>

namespace engine {
class Runtime;
}

namespace game {

enum class MainSelectionMoment {
  FreeModeChosen,        // mode-selection screen
  MultiplayerChosen,     // mode-selection screen
  LevelCompletePanel,    // level-complete panel shown
  GoMultiAds,            // level button
  NextSelectionForAds,   // level button
  MainSelectionGo,       // level button
};

struct MainSelectionEvent {
  std::string selectionName;
  std::string status;
  friend bool operator==(const MainSelectionEvent&, const MainSelectionEvent&) = default;
};

inline constexpr const char* kMainSelectionArgument = "MainSelection";

// "FreeMode" in free mode, "MultiPlayer Mode" otherwise.
std::string mainSelectionModeText(bool freeMode);
MainSelectionEvent mainSelectionEvent(MainSelectionMoment moment, bool freeMode);
// Sends the moment's event, reading the mode from the game state's FreeMode flag.
void sendMainSelectionEvent(engine::Runtime& rt, MainSelectionMoment moment);

}  // namespace game
