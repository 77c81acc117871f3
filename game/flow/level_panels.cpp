/*
 * Drives what the level's feedback panels do on being shown, mostly from onEnable. The last-chance
 * panel has two paths to its end: a routine that lowers the counter once a second, and update,
 * which watches the same counter. Both lead to expire(), where the mb flag lets only the first
 * call through. The score board instead waits for an animation event. Empty scene handles are
 * skipped, so a panel with a missing part still does the rest.
 */
#include "game/flow/level_panels.h"

#include "engine/animation/animator.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/analytics/app_metrica_calling.h"
#include "game/flow/panel_hooks.h"
#include "game/level/dress_up.h"
#include "game/level/number_format.h"
#include "game/state/game_manager.h"
#include "game/state/keys.h"

namespace game {

DRESSUP_COMPONENT(Congo, "Congo")
DRESSUP_COMPONENT(FailedPanel, "FailedPanel")
DRESSUP_COMPONENT(TimesUpPanel, "TimesUpPanel")
DRESSUP_COMPONENT(BoardScore, "BoardScore")

namespace {
constexpr float kContinueDelaySeconds = 4;
constexpr float kContinueGrowSeconds = 0.2f;
constexpr engine::Vec3 kContinueScale{0.85172f, 0.85172f, 1};
}  // namespace

// ---- Congo --------------------------------------------------------------------------

void Congo::describe(engine::TypeBuilder<Congo>& t) {
  t.field("Continue", &Congo::Continue).field("Coinbar", &Congo::Coinbar).field("Coinstext", &Congo::Coinstext);
  t.op("GrowContinue", &Congo::GrowContinue);
}

void Congo::onEnable() {
  if (engine::SceneObject* bar = Coinbar.get()) bar->setActive(true);
  invoke("GrowContinue", kContinueDelaySeconds);
  const char* mode = GameManager::instance().FreeMode ? "FreeMode" : "MultiPlayer Mode";
  // The mode sent with the event is read from the game state at this moment, so FreeMode must be
  // set before the panel is shown.
  AppMetrica_Calling::SendEvent_MainSelection(runtime(), "MainSelection", mode, "Complete");
  showInterstitial("LevelComplete");
}

void Congo::GrowContinue() {
  if (engine::SceneObject* button = Continue.get()) engine::tween::scale(*button, kContinueScale, kContinueGrowSeconds).owner(*this);
}

void Congo::update() {
  // Read again each frame, so coins granted while the panel is open appear without any
  // notification.
  if (engine::Text* coins = Coinstext.get()) coins->setText(twoDigits(runtime().prefs().getInt(keys::TotalCoins)));
}

// ---- FailedPanel --------------------------------------------------------------------

void FailedPanel::describe(engine::TypeBuilder<FailedPanel>& t) {
  t.field("WantToExitPanel", &FailedPanel::WantToExitPanel).field("TimerPanel", &FailedPanel::TimerPanel);
}

void FailedPanel::onEnable() {
  for (const auto& panel : {WantToExitPanel, TimerPanel})
    if (engine::SceneObject* o = panel.get()) o->setActive(false);
}

// ---- TimesUpPanel -------------------------------------------------------------------

void TimesUpPanel::describe(engine::TypeBuilder<TimesUpPanel>& t) {
  t.field("sec", &TimesUpPanel::sec).field("second", &TimesUpPanel::second).field("mb", &TimesUpPanel::mb)
      .field("FailedPanel", &TimesUpPanel::FailedPanel).field("WantToModifyPanel", &TimesUpPanel::WantToModifyPanel);
  t.op("StopAll", &TimesUpPanel::StopAll);
}

// Showing the panel starts its countdown: hiding it ends the routine with it.
void TimesUpPanel::onEnable() {
  // Restarts the count on every showing; mb is not restored here, so a panel that has expired once
  // will not expire again.
  second = kSeconds;
  if (DressUp* level = DressUp::current()) level->TimesUpPanelShow = true;
  startRoutine(countdown());
}

engine::Routine TimesUpPanel::countdown() {
  for (;;) {
    co_await engine::WaitSeconds{1};
    // Ten waits bring the counter from 10 to 0, and it is the eleventh that reaches expire().
    if (second > 0) {
      --second;
      if (engine::Text* t = sec.get()) t->setText(twoDigits(second));
      continue;
    }
    expire();
    co_return;
  }
}

void TimesUpPanel::update() {
  // While SubmitIsTrue is false, the first update that sees zero ends the countdown, ahead of the
  // routine's eleventh wait.
  if (second <= 0 && mb && !GameManager::instance().SubmitIsTrue) expire();
  if (engine::Text* t = sec.get()) t->setText(twoDigits(second));
}

// The counter keeps its value: stopped at 4, it stays above zero and update has no reason to
// expire the panel.
void TimesUpPanel::StopAll() { stopAllRoutines(); }

void TimesUpPanel::expire() {
  if (!mb) return;
  // Cleared before any object is switched, so a further call from update or the routine returns at
  // once.
  mb = false;
  second = 0;
  stopAllRoutines();
  engine::log().info("PopUp Time Finish");
  if (engine::SceneObject* modify = WantToModifyPanel.get()) modify->setActive(false);
  object().setActive(false);
  if (engine::SceneObject* failed = FailedPanel.get()) failed->setActive(true);
}

// ---- BoardScore ---------------------------------------------------------------------

void BoardScore::describe(engine::TypeBuilder<BoardScore>& t) { t.op("AfterFlip", &BoardScore::AfterFlip); }

void BoardScore::AfterFlip() {
  // Without a current level the scoring is skipped, but the animator is still switched off.
  if (DressUp* level = DressUp::current()) level->ScoringTypesCall();
  if (auto* animator = object().get<engine::Animator>()) animator->setEnabled(false);
}

}  // namespace game
