// The level's own adverts and its start event: the banner 2.5 s after the start, and
// an interstitial at most once per 30 s of play, offered on the third counted tab
// selection or item change after that time and announced by a countdown on screen.
#include <string>

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/ui/text.h"
#include "game/analytics/game_analytics_calls.h"
#include "game/flow/ad_requests.h"
#include "game/level/dress_up.h"
#include "game/level/scene_helpers.h"

namespace game {
namespace {
constexpr float kAdPacingSeconds = 30.0f;
constexpr int kCountdownFrom = 3;
}  // namespace

void DressUp::startAdPacingWait() { startRoutine(WaitingForAd()); }

void DressUp::sendStartEvent(std::string_view progression) {
  game_analytics::levelStarted(runtime(), progression == game_analytics::kFreeModeProgression);
}

void DressUp::DelayAdShow() { requestBanner(runtime()); }

engine::Routine DressUp::WaitingForAd() {
  co_await engine::WaitSeconds{kAdPacingSeconds};
  FortySecondBool = true;
}

engine::Routine DressUp::WaitingForAdInSubGrid() {
  co_await engine::WaitSeconds{kAdPacingSeconds};
  FortySecondBool = true;
}

void DressUp::CallAdAfterFive() { countAdAction(StaticAdCounter, true, false); }

void DressUp::CallAdAfterThreeForSubGrids() { countAdAction(StaticAdConterSubGrids, false, true); }

// Both counters share FortySecondBool: whichever reaches its third count first asks
// for the advert and resets only its own count.
void DressUp::countAdAction(int& counter, bool logIt, bool subGrid) {
  if (!FortySecondBool) return;
  const int before = counter++;
  if (before != 2) return;
  if (logIt) engine::log().info(" Showing Static Ad ... AdMob interstitial etc ");
  if (runtime().device().networkReachable()) startRoutine(RunLoadingTextAnim());
  counter = 0;
  FortySecondBool = false;
  startRoutine(subGrid ? WaitingForAdInSubGrid() : WaitingForAd());
}

engine::Routine DressUp::RunLoadingTextAnim() {
  level_detail::setShown(loadIngTextBg.get(), true);
  if (engine::Text* text = loadingAdText.get()) text->object().setActive(true);
  for (int n = kCountdownFrom; n >= 0; --n) {
    if (engine::Text* text = loadingAdText.get()) text->setText("Loading Ad in " + std::to_string(n));
    co_await engine::WaitSeconds{1};
  }
  hideAdCountdown();
  requestInterstitial(runtime(), placements::InGame30Sec);
  ++num;
}

// The countdown's overlay catches every tap, so it never outlives the routine that
// takes it down: a stopped countdown asks for no advert and leaves the pacing as it is.
void DressUp::hideAdCountdown() {
  level_detail::setShown(loadIngTextBg.get(), false);
  if (engine::Text* text = loadingAdText.get()) text->object().setActive(false);
}

}  // namespace game
