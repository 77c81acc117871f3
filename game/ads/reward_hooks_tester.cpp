/*
 * Drives a screen for trying the reward hooks by hand. At scene start it makes sure the ad
 * networks are being started, each frame it keeps the coin text in step with the stored balance,
 * and its ops switch panels and load scenes.
 */
#include "game/ads/reward_hooks_tester.h"

#include "engine/core/runtime.h"
#include "game/ads/ads_manager.h"
#include "game/state/keys.h"

namespace game {

DRESSUP_COMPONENT(RewardHooksTester, "RewardHooksTester")

void RewardHooksTester::describe(engine::TypeBuilder<RewardHooksTester>& t) {
  t.field("coinsText", &RewardHooksTester::coinsText)
      .field("chosenText", &RewardHooksTester::chosenText)
      .field("backScene", &RewardHooksTester::backScene)
      .op("Choose", &RewardHooksTester::Choose)
      .op("Open", &RewardHooksTester::Open)
      .op("Close", &RewardHooksTester::Close)
      .op("Reload", &RewardHooksTester::Reload)
      .op("Back", &RewardHooksTester::Back);
}

void RewardHooksTester::start() {
  AdsManager* ads = AdsManager::Instance();
  if (!ads) return;
  // Start-up counts as done only when Admob is set and initialised; networkStartupRunning covers
  // one still under way, so a second is not begun on top of it.
  const bool started = ads->Admob.get() && ads->Admob->isInitialized;
  if (!started && !ads->networkStartupRunning()) ads->Initialize_Consent();
}

void RewardHooksTester::update() {
  const std::string shown = "Coins: " + std::to_string(runtime().prefs().getInt(keys::TotalCoins));
  // The text is written only when it differs, so an unchanged balance costs no setText call.
  if (engine::Text* t = coinsText.get(); t && t->text() != shown) t->setText(shown);
}

void RewardHooksTester::Choose(int item) {
  if (engine::Text* t = chosenText.get()) t->setText("Wearing dress " + std::to_string(item));
}

void RewardHooksTester::Open(engine::SceneObject* panel) {
  if (panel) panel->setActive(true);
}

void RewardHooksTester::Close(engine::SceneObject* panel) {
  if (panel) panel->setActive(false);
}

void RewardHooksTester::Reload() { runtime().scenes().load(runtime().activeSceneName()); }

void RewardHooksTester::Back() { runtime().scenes().load(backScene); }

}  // namespace game
