/*
 * Runs the mode-selection screen on top of stored preferences and the shared game state. start()
 * turns them into what is shown: adverts, picture, unlocked challenge mode and congratulation
 * panel, and resets the one-time flags it has used. SceneSelection() works the other way, writing
 * the mode and target scene into the game state for the loading scene to read. The coin label is
 * refreshed in update(), and the remaining buttons hand over to shared link, sound and permission
 * calls.
 */
#include "game/flow/main_selection.h"

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "game/analytics/main_selection_events.h"
#include "game/flow/ad_requests.h"
#include "game/flow/links.h"
#include "game/flow/popup_handler_cb.h"
#include "game/flow/sound_switch.h"
#include "game/level/number_format.h"
#include "game/state/game_manager.h"
#include "game/state/keys.h"

namespace game {

DRESSUP_COMPONENT(MainSelection, "MainSelection")

namespace {
// One slot per thread, so Instance() finds only a screen started on the calling thread.
engine::Ref<MainSelection>& registration() {
  thread_local engine::Ref<MainSelection> screen;  // weak: nullptr once the scene is gone
  return screen;
}
}  // namespace

MainSelection* MainSelection::Instance() { return registration().get(); }

void MainSelection::describe(engine::TypeBuilder<MainSelection>& t) {
  t.field("SoundsArray", &MainSelection::SoundsArray)
      .field("CoinsAre", &MainSelection::CoinsAre)
      .field("Photos", &MainSelection::Photos)
      .field("MyPic", &MainSelection::MyPic)
      .field("MultiBtn", &MainSelection::MultiBtn)
      .field("MultiLockbtn", &MainSelection::MultiLockbtn)
      .field("congoUnlockPanel", &MainSelection::congoUnlockPanel)
      .field("PhotoTakingPermissionPanel", &MainSelection::PhotoTakingPermissionPanel)
      .op("SceneSelection", &MainSelection::SceneSelection)
      .leadsTo([](const MainSelection&, const engine::OpArg& a) {
        // Tells which scenes a given argument can lead to, and so must agree with
        // SceneSelection(): 2 gives "Loading2" and then the multiplayer scene, 1 gives "Loading2"
        // and the free-mode scene, and any other number gives none.
        const int num = std::get<int>(a);
        if (num != 1 && num != 2) return std::vector<std::string>{};
        return std::vector<std::string>{std::string(scene_names::Loading2),
                                        std::string(num == 2 ? scene_names::MultiInternationalCelebrity
                                                             : scene_names::InternationalCelebrity)};
      })
      .op("soundsclick", &MainSelection::soundsclick)
      .op("YesRateApp", &MainSelection::YesRateApp)
      .op("VisitSite", &MainSelection::VisitSite)
      .op("MoreGames", &MainSelection::MoreGames)
      .op("GetPermission", &MainSelection::GetPermission)
      .op("CancelPermission", &MainSelection::CancelPermission)
      .op("SoundsPlay", &MainSelection::SoundsPlay);
}

const engine::Sprite* MainSelection::chosenPhoto(engine::Runtime& rt, const std::vector<const engine::Sprite*>& photos) {
  // An empty list gives nullptr, so a caller must be ready for a null sprite.
  if (photos.empty()) return nullptr;
  const engine::PreferenceStore& prefs = rt.prefs();
  if (prefs.getInt(keys::PicTrue) != 1) return photos.front();
  const int number = prefs.getInt(keys::PicNo);
  // Stored numbers count from 1. With five photos, 5 picks entry 4, while 0 and 6 fall back to
  // entry 0. The test for less than 1 comes first, since a negative number cast to size_t would
  // turn into a huge one.
  if (number < 1 || static_cast<std::size_t>(number) > photos.size()) {
    engine::log().warning("stored picture number " + std::to_string(number) + " is not a stock picture; the default is shown");
    return photos.front();
  }
  return photos[static_cast<std::size_t>(number - 1)];
}

void MainSelection::start() {
  engine::Runtime& rt = runtime();
  engine::PreferenceStore& prefs = rt.prefs();
  GameManager& state = GameManager::instance();
  requireClickSounds(SoundsArray, "MainSelection on " + object().path());

  registration() = engine::Ref<MainSelection>(this);
  prefs.setInt(keys::AppOpenAd, 1);
  requestBanner(rt);
  // Free mode is the default on each visit; only choosing 2 in SceneSelection() clears it, so
  // coming back from a challenge restores it here.
  state.FreeMode = true;

  // Moving the gate from 1 to 2 keeps later visits from asking again as long as the stored value
  // stays 2.
  if (prefs.getInt(keys::Show_AppOpen) == 1) {
    requestAppOpen(rt);
    prefs.setInt(keys::Show_AppOpen, 2);
  }

  if (engine::UiImage* pic = MyPic.get()) {
    pic->setSprite(chosenPhoto(rt, Photos));
    pic->object().setActive(true);
  }

  // PopOnHandler is set by SceneSelection(), so it is this screen's earlier choice that is read
  // here.
  enableRateUsHandler(object(), state.PopOnHandler);

  // This only ever unlocks: with any value but 1 the button and the lock stay as the scene has
  // them.
  if (prefs.getInt(keys::MultiplayerUnlocked) == 1) {
    if (engine::SceneObject* multi = MultiBtn.get())
      if (engine::Button* button = multi->get<engine::Button>()) button->interactable = true;
    if (engine::SceneObject* lock = MultiLockbtn.get()) lock->setActive(false);
  }

  // The flag is cleared as soon as it is used, so the panel does not open again on the next visit.
  if (prefs.getInt(keys::PopUpTrue) == 1) {
    if (engine::SceneObject* panel = congoUnlockPanel.get()) panel->setActive(true);
    prefs.setInt(keys::PopUpTrue, 0);
  }
}

void MainSelection::onDestroy() {
  // A newer screen may already have taken the slot; its entry must survive the end of this one.
  if (registration().get() == this) registration() = engine::Ref<MainSelection>();
}

void MainSelection::update() {
  // Read from the preferences every frame, so a change to the coins shows without anyone having to
  // notify this screen.
  if (engine::Text* coins = CoinsAre.get()) coins->setText(twoDigits(runtime().prefs().getInt(keys::TotalCoins)));
}

void MainSelection::SoundsPlay() { playClickSound(runtime(), SoundsArray, "MainSelection"); }

// The loading scene is asked for first and the state written after: the switch
// happens at the end of the frame, so "Loading2" still reads the new ScenetoLoad.
void MainSelection::SceneSelection(int num) {
  SoundsPlay();
  engine::Runtime& rt = runtime();
  GameManager& state = GameManager::instance();
  // FreeMode and ScenetoLoad must be set as a pair: the first names the mode, the second the scene
  // that belongs to it.
  if (num == 2) {
    state.FreeMode = false;
    rt.scenes().load(std::string(scene_names::Loading2));
    state.ScenetoLoad = std::string(scene_names::MultiInternationalCelebrity);
    sendMainSelectionEvent(rt, MainSelectionMoment::MultiplayerChosen);
  } else if (num == 1) {
    state.FreeMode = true;
    rt.scenes().load(std::string(scene_names::Loading2));
    state.ScenetoLoad = std::string(scene_names::InternationalCelebrity);
    sendMainSelectionEvent(rt, MainSelectionMoment::FreeModeChosen);
  }
  // Kept in the game state, which outlives this screen, so that the next start() can pass it to
  // enableRateUsHandler().
  state.PopOnHandler = true;
}

void MainSelection::soundsclick() { toggleSound(runtime()); }

void MainSelection::YesRateApp() {
  engine::log().info("Rating Link");
  SoundsPlay();
  openSettingsLink(runtime(), kStorePageLink);
}

void MainSelection::VisitSite() {
  engine::log().info("Privacy Link");
  openPrivacyPolicy(runtime());
}

void MainSelection::MoreGames() {
  SoundsPlay();
  openDeveloperPage(runtime());
}

void MainSelection::GetPermission() {
  engine::Runtime& rt = runtime();
  // The 1 is stored before the system has answered: it records that the player agreed to be asked,
  // not that access was granted. The callback only logs the result.
  rt.prefs().setInt(keys::PermisionGet, 1);
  // The callback captures nothing, so it does not depend on this screen still being there when the
  // answer comes.
  rt.device().requestPermission(kStoragePermission, [](engine::PermissionStatus status) {
    if (status == engine::PermissionStatus::Granted) {
      engine::log().info("We have permission to access external storage!");
      return;
    }
    engine::log().info(std::string("Permission state: ") +
                       (status == engine::PermissionStatus::Denied ? "Denied" : "ShouldAsk"));
  });
}

void MainSelection::CancelPermission() {
  runtime().prefs().setInt(keys::PermisionGet, 0);
  if (engine::SceneObject* panel = PhotoTakingPermissionPanel.get()) panel->setActive(false);
}

}  // namespace game
