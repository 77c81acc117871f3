// How a level is left: each exit plays a click sound (all but NextSelection), asks
// for its interstitial placement, reports the leaving to analytics and loads its
// scene, directly or through "Loading", in that order and in one action (the level
// does not wait for the advert). BackBtnClicked returns from the semi-final grid to
// dressing.
#include <optional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "game/analytics/main_selection_events.h"
#include "game/flow/ad_requests.h"
#include "game/level/dress_up.h"
#include "game/level/scene_helpers.h"
#include "game/state/game_manager.h"
#include "game/state/keys.h"

namespace game {

namespace {
using Moment = std::optional<MainSelectionMoment>;

// No `placement`: no advert; no `moment`: no analytics event.
void leave(engine::Runtime& rt, std::string_view placement, Moment moment, std::string_view scene) {
  if (!placement.empty()) requestInterstitial(rt, placement);
  if (moment) sendMainSelectionEvent(rt, *moment);
  rt.scenes().load(std::string(scene));
}

}  // namespace

void DressUp::Next() {
  SoundsPlay();
  leave(runtime(), {}, {}, GameManager::instance().ScenetoLoad);
}

void DressUp::NextForAds() {
  SoundsPlay();
  leave(runtime(), {}, {}, scene_names::MainSelection);
}

void DressUp::NextSelection() {
  GameManager::instance().ScenetoLoad = std::string(scene_names::MainSelection);
  leave(runtime(), {}, {}, scene_names::Loading);
}

void DressUp::GoToMultiEventsSelection() {
  SoundsPlay();
  GameManager::instance().ScenetoLoad = std::string(scene_names::MainSelection);
  leave(runtime(), {}, {}, scene_names::Loading);
}

void DressUp::GoMultiAds() {
  SoundsPlay();
  leave(runtime(), placements::LevelExit, MainSelectionMoment::GoMultiAds, scene_names::MainSelection);
}

void DressUp::NextSelectionForAds() {
  SoundsPlay();
  leave(runtime(), placements::LevelExit, MainSelectionMoment::NextSelectionForAds, scene_names::MainSelection);
}

void DressUp::MainSelectionGo() {
  SoundsPlay();
  leave(runtime(), placements::LevelFailed, MainSelectionMoment::MainSelectionGo, scene_names::MainSelection);
}

void DressUp::MainSelectionGoForAds() {
  SoundsPlay();
  leave(runtime(), placements::MainSelection, {}, scene_names::MainSelection);
}

void DressUp::BackBtnClicked() {
  SoundsPlay();
  level_detail::setShown(SemiFinalGrid.get(), false);
  level_detail::setShown(MainGrid.get(), true);
  level_detail::setShown(Scroller.get(), true);
  level_detail::setShown(CoinsPanel.get(), true);
  level_detail::setShown(Homebtn.get(), true);
  if (DressGridCheck) {
    MainSelectionButton(0);
    playCharacterState("CharacterZoomOut");
  } else {
    playCharacterState("CharFaceZoom");
    MainSelectionButton(7);
  }
  if (engine::AudioSource* music = SelectionMusic.get()) music->stop();
  if (engine::AudioSource* music = GameMusic.get()) music->play();
}

}  // namespace game
