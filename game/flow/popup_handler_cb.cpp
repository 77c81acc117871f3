/*
 * Decides when a selection screen asks for a rating and runs the panel that takes it. A visit
 * counter and a rated flag in the preferences carry the state: the handler's start-up check reads
 * both, and either RateUs() or a tap on a star sets the flag that ends the counting. StarClick()
 * and PostClick() both finish through the thanks() routine, which makes the stars unlit and
 * tappable again before the panel is hidden.
 */
#include "game/flow/popup_handler_cb.h"

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/tween/tweens.h"
#include "game/capture/general_script.h"
#include "game/flow/links.h"
#include "game/state/keys.h"

namespace game {

DRESSUP_COMPONENT(PopupHandler_CB, "PopupHandler_CB")
DRESSUP_COMPONENT(RateUsCheckObj, "RateUsCheckObj")

void PopupHandler_CB::describe(engine::TypeBuilder<PopupHandler_CB>& t) {
  t.field("ratePopupCount", &PopupHandler_CB::ratePopupCount)
      .field("showingRatePopup", &PopupHandler_CB::showingRatePopup)
      .field("rateUsPopUp", &PopupHandler_CB::rateUsPopUp)
      .op("RateUs", &PopupHandler_CB::RateUs);
}

void enableRateUsHandler(engine::SceneObject& screen, bool on) {
  // A missing handler matters only when the prompt was to be switched on, so switching off stays
  // silent.
  if (PopupHandler_CB* handler = screen.get<PopupHandler_CB>()) handler->setEnabled(on);
  else if (on) engine::log().warning("no PopupHandler_CB on " + screen.path() + ": no rate-us prompt");
}

void PopupHandler_CB::start() {
  showingRatePopup = false;
  engine::PreferenceStore& prefs = runtime().prefs();
  if (prefs.getInt(keys::AppRate) == 1) return;
  // The count starts at 1 when nothing is stored: the first check stores 2, the second 3, and the
  // third finds 3 % 3 == 0, shows the pop-up and stores 4.
  ratePopupCount = prefs.getInt(keys::ratePopupCount, 1);
  if (ratePopupCount % 3 == 0) {
    if (engine::SceneObject* popUp = rateUsPopUp.get()) popUp->setActive(true);
    showingRatePopup = true;
  }
  prefs.setInt(keys::ratePopupCount, engine::saturatingSum(ratePopupCount, 1));
}

void PopupHandler_CB::RateUs() {
  try {
    // The flag is written after the link call, so an exception there leaves the player unrated and
    // the prompt keeps coming.
    openSettingsLink(runtime(), kStorePageLink);
    runtime().prefs().setInt(keys::AppRate, 1);
  } catch (const std::exception& e) {
    sendExceptionEmail(e.what(), "PopupHandler_CB : RateUs()");
  }
}

void RateUsCheckObj::describe(engine::TypeBuilder<RateUsCheckObj>& t) {
  t.field("SelectedStars_Img", &RateUsCheckObj::SelectedStars_Img)
      .field("All_StarsBtn", &RateUsCheckObj::All_StarsBtn)
      .field("SuggestionBox", &RateUsCheckObj::SuggestionBox)
      .field("ThankYou_Text", &RateUsCheckObj::ThankYou_Text)
      .field("MainPanel", &RateUsCheckObj::MainPanel)
      .op("StarClick", &RateUsCheckObj::StarClick)
      .op("PostClick", &RateUsCheckObj::PostClick)
      .op("CrossRAteUSClick", &RateUsCheckObj::CrossRAteUSClick);
}

void RateUsCheckObj::start() {
  // The index is zero-based, so child 6 needs at least seven children; the check makes the
  // dereference below valid.
  if (object().childCount() <= static_cast<std::size_t>(kCloseControlChild)) {
    engine::log().error("RateUsCheckObj on " + object().path() + ": no close control (child 7)");
    return;
  }
  engine::SceneObject& close = *object().child(kCloseControlChild);
  engine::tween::scale(close, {0.75f, 0.75f, 0.75f}, 0.3f).ease(engine::Ease::Linear).delay(kCloseControlDelay).owner(*this);
}

void RateUsCheckObj::StarClick(int n) {
  runtime().prefs().setInt(keys::AppRate, 1);
  // Stars stop taking taps until thanks() frees them, so further taps do not start the routine
  // again meanwhile.
  for (auto& star : All_StarsBtn)
    if (engine::Button* b = star.get()) b->interactable = false;
  // `n` is a zero-based star: 2 lights elements 0, 1 and 2, and an `n` past the end lights all
  // there are.
  for (int i = 0; i <= n && static_cast<std::size_t>(i) < SelectedStars_Img.size(); ++i)
    if (engine::SceneObject* lit = SelectedStars_Img[static_cast<std::size_t>(i)].get()) lit->setActive(true);
  engine::log().info("RatesUs Link");
  openSettingsLink(runtime(), kStorePageLink);
  startRoutine(thanks());
}

void RateUsCheckObj::PostClick() {
  if (engine::SceneObject* box = SuggestionBox.get()) {
    box->setActive(false);
    engine::tween::scale(*box, {0, 0, 0}, 0.2f).delay(0.3f).owner(*this);
  }
  if (engine::SceneObject* thankYou = ThankYou_Text.get()) {
    thankYou->setActive(true);
    engine::tween::scale(*thankYou, {1, 1, 1}, 0.2f).delay(0.2f).owner(*this);
  }
  startRoutine(thanks());
}

// The panel's own object goes last: hiding it ends this routine.
engine::Routine RateUsCheckObj::thanks() {
  co_await engine::WaitSeconds{1};
  for (auto& star : All_StarsBtn)
    if (engine::Button* b = star.get()) b->interactable = true;
  for (auto& lit : SelectedStars_Img)
    if (engine::SceneObject* o = lit.get()) o->setActive(false);
  if (engine::SceneObject* frame = MainPanel.get()) frame->setActive(false);
  object().setActive(false);
}

}  // namespace game
