/*
 * Maps a moment of play and the current mode to a selection name and status, then sends the pair
 * through the AppMetrica facade. The mapping itself reads no game state, so it can be checked
 * without a running game.
 */
#include "game/analytics/main_selection_events.h"

#include "game/analytics/app_metrica_calling.h"
#include "game/state/game_manager.h"

namespace game {

std::string mainSelectionModeText(bool freeMode) { return freeMode ? "FreeMode" : "MultiPlayer Mode"; }

MainSelectionEvent mainSelectionEvent(MainSelectionMoment moment, bool freeMode) {
  const std::string mode = mainSelectionModeText(freeMode);
  switch (moment) {
    // This moment and the next name their own mode, so freeMode has no influence on them.
    case MainSelectionMoment::FreeModeChosen: return {"FreeMode", "start"};
    case MainSelectionMoment::MultiplayerChosen: return {"MultiPlayer Mode", "Start"};
    case MainSelectionMoment::LevelCompletePanel: return {mode, "Complete"};
    case MainSelectionMoment::GoMultiAds: return {mode, "Leaved"};
    case MainSelectionMoment::NextSelectionForAds: return {mode, freeMode ? "Leaved" : "leaved"};
    case MainSelectionMoment::MainSelectionGo: return {mode, "Leaved"};
  }
  // Every enumerator returns above; this is reached only by a value outside the enumeration.
  return {mode, ""};
}

void sendMainSelectionEvent(engine::Runtime& rt, MainSelectionMoment moment) {
  const MainSelectionEvent e = mainSelectionEvent(moment, GameManager::instance().FreeMode);
  AppMetrica_Calling::SendEvent_MainSelection(rt, kMainSelectionArgument, e.selectionName, e.status);
}

}  // namespace game
