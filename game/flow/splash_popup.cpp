/*
 * Gates the splash behind a stored policy flag, then runs a fixed-length progress bar over a
 * background scene load. start and Accept both lead to goOn, which starts the LoadLevel routine.
 * That routine holds the new scene back until its own timer runs out and feeds the bar through
 * whichever SplashBase view() finds. SplashLoadingDummy is one such view, a panel plus a filled
 * image.
 */
#include "game/flow/splash_popup.h"

#include <algorithm>
#include <memory>

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "game/flow/ad_requests.h"
#include "game/state/keys.h"

namespace game {

DRESSUP_COMPONENT(SplashLoadingDummy, "SplashLoadingDummy")
DRESSUP_COMPONENT(SplashPopup, "SplashPopup")

void SplashLoadingDummy::describe(engine::TypeBuilder<SplashLoadingDummy>& t) {
  t.field("LoadingPanel", &SplashLoadingDummy::LoadingPanel).field("LoadingSlider", &SplashLoadingDummy::LoadingSlider);
}

void SplashLoadingDummy::OnAccept() {
  if (engine::SceneObject* panel = LoadingPanel.get()) panel->setActive(true);
}

void SplashLoadingDummy::OnLoadingLevel(float value) {
  if (engine::UiImage* bar = LoadingSlider.get()) bar->setFillAmount(std::clamp(value, 0.0f, 1.0f));
}

void SplashPopup::describe(engine::TypeBuilder<SplashPopup>& t) {
  t.field("PolicyPanel", &SplashPopup::PolicyPanel)
      .field("m_SplashBase", &SplashPopup::m_SplashBase)
      .field("LevelToLoadIndex", &SplashPopup::LevelToLoadIndex)
      .field("LoadingDuration", &SplashPopup::LoadingDuration)
      .op("Accept", &SplashPopup::Accept)
      .op("VisitWebsite", &SplashPopup::VisitWebsite)
      .leadsOnItsOwn([](const SplashPopup& s) {
        // An index outside the build list gives an empty list here; LoadLevel logs the same case
        // as an error.
        auto next = s.runtime().scenes().nameAt(s.LevelToLoadIndex);
        return next ? std::vector<std::string>{*next} : std::vector<std::string>{};
      });
}

void SplashPopup::start() {
  if (runtime().prefs().getInt(keys::PrivacyPolicy) == 1) {
    goOn();
    return;
  }
  if (engine::SceneObject* panel = PolicyPanel.get()) panel->setActive(true);
}

void SplashPopup::Accept() {
  engine::PreferenceStore& prefs = runtime().prefs();
  prefs.setInt(keys::PrivacyPolicy, 1);
  prefs.flush();  // an accepted policy must survive even a crash right after
  goOn();
}

void SplashPopup::VisitWebsite() { openPrivacyPolicy(runtime()); }

SplashBase* SplashPopup::view() const {
  engine::SceneObject* o = m_SplashBase.get();
  if (!o) return nullptr;
  // Takes the first component that is a SplashBase. An empty reference or an object without one
  // gives nullptr, so callers check the result.
  for (std::size_t i = 0; i < o->componentCount(); ++i)
    if (auto* v = dynamic_cast<SplashBase*>(o->component(i))) return v;
  return nullptr;
}

void SplashPopup::goOn() {
  if (engine::SceneObject* o = m_SplashBase.get()) o->setActive(true);
  SplashBase* loadingView = view();
  // Without a view the load still goes ahead, just with no bar to drive.
  if (loadingView) loadingView->OnAccept();
  else engine::log().error("SplashPopup on " + object().path() + ": m_SplashBase has no SplashBase view");
  startRoutine(LoadLevel());
  if (engine::SceneObject* panel = PolicyPanel.get()) panel->setActive(false);
  startConsentGathering(runtime());
}

engine::Routine SplashPopup::LoadLevel() {
  engine::Runtime& rt = runtime();
  const auto next = rt.scenes().nameAt(LevelToLoadIndex);
  if (!next) {
    engine::log().error("SplashPopup on " + object().path() + ": LevelToLoadIndex " + std::to_string(LevelToLoadIndex) +
                        " is not in the build list");
    co_return;
  }
  std::shared_ptr<engine::AsyncLoad> load = rt.scenes().loadAsync(*next);
  // Held until the bar is full; otherwise a quick load could cut the splash short.
  load->allowSceneActivation = false;
  // Zero or a negative duration would break the divisions below, so it becomes a tiny positive one
  // and the bar fills almost at once.
  const float duration = LoadingDuration > 0 ? LoadingDuration : 0.001f;
  float t = 0;
  t += rt.clock().deltaTime() / duration;
  if (SplashBase* v = view()) v->OnLoadingLevel(t);
  co_await engine::NextFrame{};
  // With LoadingDuration 0.5 and frames of 0.2 s the view gets 0.4, 0.8 and 1.2, and activation is
  // allowed on the frame after that.
  while (t < 1) {
    t += rt.clock().deltaTime() / duration;
    if (SplashBase* v = view()) v->OnLoadingLevel(t);
    co_await engine::NextFrame{};
  }
  load->allowSceneActivation = true;
}

}  // namespace game
