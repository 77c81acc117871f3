/*
 * Drives the title screen. start() registers the live menu so that MoodScript can reach it through
 * instance() without a scene reference, and onDestroy() withdraws the entry. The button operations
 * end in showPopUp() for panels, openSettingsLink() for links or the scene manager for Play, whose
 * button's interactable flag doubles as the record that the bar is filling. SettingPanel works
 * apart from the menu and only refreshes the sound icon.
 */
#include "game/flow/main_menu.h"

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "game/flow/ad_requests.h"
#include "game/flow/links.h"
#include "game/flow/sound_switch.h"
#include "game/state/keys.h"

namespace game {

DRESSUP_COMPONENT(MainMenu, "MainMenu")
DRESSUP_COMPONENT(MoodScript, "MoodScript")
DRESSUP_COMPONENT(SettingPanel, "SettingPanel")

namespace {
// One slot per thread: instance() sees only a menu whose start() ran on the calling thread.
engine::Ref<MainMenu>& registration() {
  thread_local engine::Ref<MainMenu> menu;  // weak: nullptr once the menu's scene is gone
  return menu;
}
constexpr const char* kAchievementsButton = "Achievements Button";
}  // namespace

MainMenu* MainMenu::instance() { return registration().get(); }

void MainMenu::describe(engine::TypeBuilder<MainMenu>& t) {
  t.field("PopUps", &MainMenu::PopUps)
      .field("SoundsArray", &MainMenu::SoundsArray)
      .field("Bar", &MainMenu::Bar)
      .field("Playbtn", &MainMenu::Playbtn)
      .field("sad", &MainMenu::sad)
      .field("happy", &MainMenu::happy)
      .op("Play", &MainMenu::Play)
      .leadsTo({std::string(scene_names::MainSelection)})
      .op("SoundOnOff", &MainMenu::SoundOnOff)
      .op("PrivacyClick", &MainMenu::PrivacyClick)
      .op("AcceptPrivacy", &MainMenu::AcceptPrivacy)
      .op("VisitSite", &MainMenu::VisitSite)
      .op("YesRateApp", &MainMenu::YesRateApp)
      .op("MoreGm", &MainMenu::MoreGm)
      .op("YesExit", &MainMenu::YesExit)
      .op("NoExit", &MainMenu::NoExit)
      .op("SoundsPlay", &MainMenu::SoundsPlay);
}

void MainMenu::start() {
  engine::Runtime& rt = runtime();
  requireClickSounds(SoundsArray, "MainMenu on " + object().path());
  // With multi-touch off, two fingers cannot press two buttons at the same moment.
  rt.device().setMultiTouchEnabled(false);
  requestBanner(rt);
  registration() = engine::Ref<MainMenu>(this);
  // Scale zero makes the button invisible while its object stays active.
  if (engine::SceneObject* achievements = rt.find(kAchievementsButton)) achievements->setLocalScale({0, 0, 0});
}

void MainMenu::onDestroy() {
  // Clears the slot only if it still holds this menu; a newer menu may have registered before the
  // old one is destroyed, and its entry must stay.
  if (registration().get() == this) registration() = engine::Ref<MainMenu>();
}

void MainMenu::update() {
  // Android's back key arrives as "escape". Pressing it again just activates a panel that is
  // already active; closing it is left to NoExit().
  if (runtime().input().keyUp("escape")) showPopUp(1, true);
}

void MainMenu::showPopUp(std::size_t index, bool shown) {
  // An index past the end and an empty reference are handled alike: both are logged and nothing is
  // shown, so a badly wired scene does not crash on a tap.
  engine::SceneObject* popUp = index < PopUps.size() ? PopUps[index].get() : nullptr;
  if (!popUp) {
    engine::log().error("MainMenu on " + object().path() + ": PopUps has no entry " + std::to_string(index));
    return;
  }
  popUp->setActive(shown);
}

void MainMenu::SoundsPlay() { playClickSound(runtime(), SoundsArray, "MainMenu"); }

void MainMenu::Play() {
  engine::Button* play = Playbtn.get();
  if (play && !play->interactable) return;  // the bar is already filling
  SoundsPlay();
  if (play) play->interactable = false;
  engine::UiImage* bar = Bar.get();
  // Without a bar there is nothing to wait for, so the scene is loaded at once.
  if (!bar) {
    runtime().scenes().load(std::string(scene_names::MainSelection));
    return;
  }
  // Loading hangs on the tween's completion, so the bar is full before the scene changes. The
  // callback uses this, which is why the tween is given this component as its owner.
  engine::tween::fill(*bar, 1, kPlayBarSeconds).owner(*this).onComplete(
      [this] { runtime().scenes().load(std::string(scene_names::MainSelection)); });
}

void MainMenu::SoundOnOff() { toggleSound(runtime()); }

void MainMenu::PrivacyClick() {
  SoundsPlay();
  showPopUp(0, true);
}

void MainMenu::AcceptPrivacy() {
  SoundsPlay();
  showPopUp(0, false);
}

void MainMenu::VisitSite() {
  engine::log().info("Privacy Link");
  SoundsPlay();
  openSettingsLink(runtime(), kPrivacyPolicyLink);
}

void MainMenu::YesRateApp() {
  engine::log().info("Rating Link");
  SoundsPlay();
  openSettingsLink(runtime(), kStorePageLink);
}

void MainMenu::MoreGm() {
  SoundsPlay();
  openSettingsLink(runtime(), kDeveloperPageLink);
}

void MainMenu::YesExit() {
  SoundsPlay();
  if (engine::SceneObject* face = sad.get()) face->setActive(false);
  runtime().device().quit();
}

void MainMenu::NoExit() {
  SoundsPlay();
  showPopUp(1, false);
  if (engine::SceneObject* face = happy.get()) face->setActive(false);
}

void MoodScript::describe(engine::TypeBuilder<MoodScript>& t) {
  t.op("NoExitBtn", &MoodScript::NoExitBtn).op("PanelOff", &MoodScript::PanelOff);
}

void MoodScript::NoExitBtn() {
  // The menu is looked up at each tap and may be absent, in which case the tap does nothing.
  if (MainMenu* menu = MainMenu::instance()) menu->NoExit();
}

void MoodScript::PanelOff() {
  // This takes the exit path: it ends in device().quit(), not merely in a hidden panel.
  if (MainMenu* menu = MainMenu::instance()) menu->YesExit();
}

void SettingPanel::onEnable() { showSoundIcon(runtime()); }

}  // namespace game
