/*
 * Offers a one-time coin reward for opening a link taken from the settings. awake fetches the
 * link, onEnable decides whether the button shows, and GoToLink opens the page, pays and records
 * the claim.
 */
#include "game/ads/youtube_btn.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "game/ads/coin_reward.h"
#include "game/ads/settings_link.h"
#include "game/state/keys.h"
#include "services/platform/remote_settings.h"

namespace game {

DRESSUP_COMPONENT(Youtubebtn, "Youtubebtn")

void Youtubebtn::describe(engine::TypeBuilder<Youtubebtn>& t) {
  t.field("URL", &Youtubebtn::URL).field("CoinSound", &Youtubebtn::CoinSound).op("GoToLink", &Youtubebtn::GoToLink);
}

void Youtubebtn::awake() { URL = settingsLink(runtime(), "links.videoChannel", "Youtubebtn on " + object().path()).value_or(""); }

void Youtubebtn::onEnable() {
  // With no value for the flag the fallback is false and the button stays hidden.
  const bool offered = services::remoteSettings(runtime()).GetBool(kRemoteFlag, false) &&
                       runtime().prefs().getInt(keys::YoutubeBtnClicked) != 1;
  object().setActive(offered);
}

void Youtubebtn::GoToLink() {
  engine::PreferenceStore& prefs = runtime().prefs();
  // A claim already stored ends the call here, so a second press pays nothing.
  if (prefs.getInt(keys::YoutubeBtnClicked) != 0) return;
  if (!URL.empty()) runtime().device().openUrl(URL);
  addToCoinBalance(runtime(), kRewardCoins);
  prefs.setInt(keys::YoutubeBtnClicked, 1);
  object().setActive(false);
  playCoinEffects(runtime(), CoinSound.get());
}

}  // namespace game
