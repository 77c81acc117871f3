/*
 * Runs an event-selection screen from entry to the next scene. start() resets the page counters,
 * unlocks events, slides the button strip in and passes the PopOnHandler flag to the rate-us
 * handler. After that, scene buttons call the bound operations: EventSelection() records the
 * event, EventName() records and loads its scene, and the arrows page two strips against each
 * other. The counters, event number and flag are shared through GameManager, while unlocks and
 * coins come from the preferences.
 */
#include "game/flow/selection_scene.h"

#include <sstream>

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/scroll_view.h"
#include "game/flow/links.h"
#include "game/flow/popup_handler_cb.h"
#include "game/level/number_format.h"
#include "game/state/game_manager.h"
#include "game/state/keys.h"

namespace game {

DRESSUP_COMPONENT(SelectionScene, "SelectionScene")

namespace {
constexpr const char* kAchievementsButton = "Achievements Button";

// Stream formatting keeps the log short: 550 prints as "550", where std::to_string would give
// "550.000000".
std::string number(float x) {
  std::ostringstream s;
  s << x;
  return s.str();
}
}  // namespace

void SelectionScene::describe(engine::TypeBuilder<SelectionScene>& t) {
  t.field("Content", &SelectionScene::Content)
      .field("ContentTarget", &SelectionScene::ContentTarget)
      .field("SoundsArray", &SelectionScene::SoundsArray)
      .field("CoinsAre", &SelectionScene::CoinsAre)
      .field("FreeModeEvents_Array", &SelectionScene::FreeModeEvents_Array)
      .field("ChallengeModeEvents_Array", &SelectionScene::ChallengeModeEvents_Array)
      .field("FreeModeEvents_ButtonArray", &SelectionScene::FreeModeEvents_ButtonArray)
      .field("ChallengeModeEvents_ButtonArray", &SelectionScene::ChallengeModeEvents_ButtonArray)
      .field("FreeMode_LevelsName", &SelectionScene::FreeMode_LevelsName)
      .field("Challenge_LevelsName", &SelectionScene::Challenge_LevelsName)
      .field("lockedbtn", &SelectionScene::lockedbtn)
      .field("Lockimages", &SelectionScene::Lockimages)
      .field("PopUps", &SelectionScene::PopUps)
      .field("congoUnlockPanel", &SelectionScene::congoUnlockPanel)
      .op("EventSelection", &SelectionScene::EventSelection)
      .op("EventName", &SelectionScene::EventName)
      .leadsTo([](const SelectionScene&, const engine::OpArg& a) { return std::vector<std::string>{std::get<std::string>(a)}; })
      .op("Home", &SelectionScene::Home)
      .leadsTo({std::string(scene_names::MainSelection)})
      .op("MultiSelection", &SelectionScene::MultiSelection)
      .leadsTo({std::string(scene_names::SelectionMultiEvents)})
      .op("LeftClick", &SelectionScene::LeftClick)
      .op("RightClick", &SelectionScene::RightClick)
      .op("YesRateApp", &SelectionScene::YesRateApp)
      .op("CrossRate", &SelectionScene::CrossRate)
      .op("UnlockItemsPurchased", &SelectionScene::UnlockItemsPurchased)
      .op("SoundsPlay", &SelectionScene::SoundsPlay);
}

void SelectionScene::start() {
  engine::Runtime& rt = runtime();
  GameManager& state = GameManager::instance();
  requireClickSounds(SoundsArray, "SelectionScene on " + object().path());
  // Together with the click methods these give three pages: Right 1 and Left 3 is the first, 3 and
  // 1 the last, and each step keeps the sum at 4.
  state.RightCounter = 1;
  state.LeftCounter = 3;
  // Scaling x and y to zero makes the button invisible while its object's active state is left
  // alone.
  if (engine::SceneObject* achievements = rt.find(kAchievementsButton)) achievements->setLocalScale({0, 0, 1});

  if (rt.activeSceneName() == scene_names::SelectionFreeMode) {
    unlock(FreeModeEvents_Array, FreeModeEvents_ButtonArray, FreeMode_LevelsName);
    slideStrip();
    engine::PreferenceStore& prefs = rt.prefs();
    if (prefs.getInt(keys::PopUpTrue) == 1) {
      if (engine::SceneObject* panel = congoUnlockPanel.get()) panel->setActive(true);
      // Cleared once used, so the next visit does not show the panel again until the value is 1
      // once more.
      prefs.setInt(keys::PopUpTrue, 0);
    }
  } else {
    slideStrip();
    unlock(ChallengeModeEvents_Array, ChallengeModeEvents_ButtonArray, Challenge_LevelsName);
  }
  enableRateUsHandler(object(), state.PopOnHandler);
}

// Reads the balance every frame, so a change in the preferences appears without a notification.
void SelectionScene::update() {
  if (engine::Text* coins = CoinsAre.get()) coins->setText(twoDigits(runtime().prefs().getInt(keys::TotalCoins)));
}

// Pairs the three lists by index and stops at the shortest: 5 overlays with 4 buttons and 5 keys
// log the error and handle the first 4. It only opens events; a key other than 1 leaves button and
// lock as they are. `keys` here is the parameter and hides the namespace of that name.
void SelectionScene::unlock(const std::vector<engine::Ref<engine::SceneObject>>& overlays,
                            const std::vector<engine::Ref<engine::Button>>& buttons, const std::vector<std::string>& keys) {
  if (buttons.size() < overlays.size() || keys.size() < overlays.size())
    engine::log().error("SelectionScene on " + object().path() + ": " + std::to_string(overlays.size()) +
                        " event locks but " + std::to_string(buttons.size()) + " buttons and " +
                        std::to_string(keys.size()) + " unlock keys");
  const engine::PreferenceStore& prefs = runtime().prefs();
  for (std::size_t i = 0; i < overlays.size() && i < buttons.size() && i < keys.size(); ++i) {
    if (prefs.getInt(keys[i]) != 1) continue;
    if (engine::Button* b = buttons[i].get()) b->interactable = true;
    if (engine::SceneObject* lock = overlays[i].get()) lock->setActive(false);
  }
}

void SelectionScene::slideStrip() {
  engine::SceneObject* strip = Content.get();
  if (!strip) return;
  // The scroll view sits on the strip's parent and is switched on only at the end, so that
  // dragging does not compete with the slide. Content is fetched again in the callback because the
  // object may be gone by then.
  engine::tween::moveLocal(*strip, ContentTarget, kStripSeconds).ease(engine::Ease::Linear).owner(*this).onComplete([this] {
    engine::SceneObject* s = Content.get();
    engine::SceneObject* viewport = s ? s->parent() : nullptr;
    if (engine::ScrollView* scroll = viewport ? viewport->get<engine::ScrollView>() : nullptr) scroll->setEnabled(true);
  });
}

void SelectionScene::SoundsPlay() { playClickSound(runtime(), SoundsArray, "SelectionScene"); }

void SelectionScene::EventSelection(int num) {
  SoundsPlay();
  GameManager& state = GameManager::instance();
  // Lets the rate-us handler be enabled the next time a selection screen starts; the event's scene
  // is loaded by EventName().
  state.PopOnHandler = true;
  state.EventNo = num;
}

void SelectionScene::EventName(const std::string& scenename) {
  GameManager::instance().ScenetoLoad = scenename;
  runtime().scenes().load(scenename);
}

void SelectionScene::Home() {
  SoundsPlay();
  runtime().scenes().load(std::string(scene_names::MainSelection));
}

void SelectionScene::MultiSelection() {
  SoundsPlay();
  runtime().scenes().load(std::string(scene_names::SelectionMultiEvents));
}

// Moves the strips by equal and opposite amounts from where they stand: a step of -550 takes
// Content1 from x 0 to -550 and Content2 from x 550 to 1100.
void SelectionScene::page(float content1Step, const char* content2Label) {
  engine::Runtime& rt = runtime();
  engine::SceneObject* one = rt.find("Content1");
  engine::SceneObject* two = rt.find("Content2");
  if (!one || !two) {
    engine::log().error("SelectionScene: the scene needs objects named \"Content1\" and \"Content2\"");
    return;
  }
  const engine::Vec3 to1{one->localPosition().x + content1Step, one->localPosition().y, one->localPosition().z};
  const engine::Vec3 to2{two->localPosition().x - content1Step, two->localPosition().y, two->localPosition().z};
  engine::tween::moveLocal(*one, to1, kPageSeconds).owner(*this);
  engine::tween::moveLocal(*two, to2, kPageSeconds).owner(*this);
  engine::log().info("Current Content 1 Position is  =  " + number(to1.x));
  engine::log().info(std::string(content2Label) + number(to2.x));
}

void SelectionScene::LeftClick() {
  engine::log().info("  Left click  ");
  SoundsPlay();
  GameManager& state = GameManager::instance();
  // LeftCounter starts at 3, so the left arrow pages nothing until the right one has. After one
  // right click (Right 2, Left 2) a left click returns to Right 1 and Left 3.
  if (state.LeftCounter > 2) return;
  state.LeftCounter += 1;
  if (state.RightCounter > 0) state.RightCounter -= 1;
  page(kPageStep, "Current Content2 Position is  =  ");
}

void SelectionScene::RightClick() {
  SoundsPlay();
  engine::log().info("  Right Click  ");
  GameManager& state = GameManager::instance();
  // Two right clicks take RightCounter from 1 to 3; a third stops here with only its sound and log
  // line.
  if (state.RightCounter > 2) return;
  state.RightCounter += 1;
  if (state.LeftCounter > 0) state.LeftCounter -= 1;
  page(-kPageStep, "Current Content 2 Position is  =  ");
}

void SelectionScene::YesRateApp() {
  engine::log().info("Rating Link");
  SoundsPlay();
  openSettingsLink(runtime(), kStorePageLink);
}

void SelectionScene::CrossRate() {
  SoundsPlay();
  // The pop-up is element 2, so the list needs at least three entries.
  if (PopUps.size() > 2)
    if (engine::SceneObject* popUp = PopUps[2].get()) popUp->setActive(false);
}

// The lock object's scene name doubles as its preference key, so renaming that object breaks its
// unlock. Locks and buttons pair by index, and a null lock skips its button as well.
void SelectionScene::UnlockItemsPurchased() {
  const engine::PreferenceStore& prefs = runtime().prefs();
  for (std::size_t i = 0; i < Lockimages.size() && i < lockedbtn.size(); ++i) {
    engine::SceneObject* lock = Lockimages[i].get();
    if (!lock || prefs.getInt(lock->name()) != 1) continue;
    if (engine::Button* b = lockedbtn[i].get()) b->interactable = true;
    lock->setActive(false);
  }
}

}  // namespace game
