// The multiplayer clocks: the player's countdown shown as minutes and seconds, the
// rival's hidden readiness, the every-frame checks that end the time or start the
// judging, and the extra time bought with coins or an advert.
#include "engine/animation/animator.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/level/dress_up.h"
#include "game/level/level_hooks.h"
#include "game/level/number_format.h"
#include "game/level/scene_helpers.h"
#include "game/state/keys.h"

namespace game {
namespace {

constexpr int kExtraTimeCost = 300;
constexpr int kExtraSeconds = 20;
constexpr int kReadyMarkChild = 2;  // of SceneOtherIcon

void stopAnimatedObject(engine::SceneObject* object) {
  if (!object) return;
  if (auto* animator = object->get<engine::Animator>()) animator->setEnabled(false);
  object->setActive(false);
}

void setText(const DressUp::TextRef& text, int value) {
  if (engine::Text* t = text.get()) t->setText(twoDigits(value));
}

}  // namespace

void DressUp::stopLevelRoutines() {
  stopAllRoutines();
  hideAdCountdown();
}

// Called when the description closes: the rival needs 40 to 59 s, the player has
// 122 s (01:60 down to 00:00, then one more second).
void DressUp::startClocks() {
  oppotime = runtime().random().range(40, 60);
  TimeMechanismOfOpponent();
  TimerStart();
}

void DressUp::TimeMechanismOfOpponent() { startRoutine(opponentClock()); }
void DressUp::TimerStart() { startRoutine(countdown()); }

engine::Routine DressUp::opponentClock() {
  for (;;) {
    co_await engine::WaitSeconds{1};
    if (Othercheck) co_return;
    if (oppotime <= 0) {
      Othercheck = true;
      stopAnimatedObject(LoadingAnim.get());
      engine::SceneObject* badge = level_detail::objectOf(SceneOtherIcon);
      level_detail::setShown(badge ? badge->child(kReadyMarkChild) : nullptr, true);
      stopAnimatedObject(WaitLoading.get());
      level_detail::setShown(WaitTick.get(), true);
      co_return;
    }
    --oppotime;
    refreshCountdownTexts();  // a waiting player is judged in the frame the rival catches up
  }
}

engine::Routine DressUp::countdown() {
  for (;;) {
    co_await engine::WaitSeconds{1};
    if (second > 0) {
      --second;
    } else if (minute >= 0) {
      second = 60;
      --minute;
    } else {
      second = minute = 0;
      stopLevelRoutines();
      co_return;
    }
    refreshCountdownTexts();  // the end of the time is handled in the frame it comes
  }
}

void DressUp::showClockTexts() {
  setText(WaitSec, second);
  setText(sec, second);
  setText(WaitMin, minute);
  setText(Min, minute);
}

// Every frame of a multiplayer level, and after every step of the two clocks: the
// end of the time, the rival catching up with a player who is waiting, and the clock
// texts.
void DressUp::refreshCountdownTexts() {
  if (minute < 0 && mb && !SubmitTrue) {
    mb = false;
    second = minute = 0;
    showClockTexts();
    stopLevelRoutines();
    engine::log().info("Times Upppppppp");
    level_detail::setShown(TimesUpPanel_.get(), true);
  } else if (oppotime == 0 && mb && SubmitTrue) {
    mb = false;
    SubmitTrue = false;
    oppotime = 0;
    minute = 0;
    showClockTexts();
    opponentCaughtUp();
  }
  showClockTexts();
}

void DressUp::opponentCaughtUp() {
  stopLevelRoutines();
  engine::log().info("Call Charcter To Compare");
  level_detail::setShown(PanelForWait.get(), false);
  SubmittedPanelFunction();
}

void DressUp::GetMoreTimes() {
  SoundsPlay();
  engine::PreferenceStore& prefs = runtime().prefs();
  const int coins = prefs.getInt(keys::TotalCoins);
  if (coins < kExtraTimeCost) return;
  prefs.setInt(keys::TotalCoins, coins - kExtraTimeCost);
  GetTimeByVideo();
}

void DressUp::GetTimeByVideo() {
  minute = 0;
  second = kExtraSeconds;
  startRoutine(extraCountdown());
  level_detail::setShown(TimesUpPanel_.get(), false);
  TaskPlay();
  AlreadyGetTime = true;
}

engine::Routine DressUp::extraCountdown() {
  for (;;) {
    co_await engine::WaitSeconds{1};
    if (second > 0) {
      --second;
      showClockTexts();
      continue;
    }
    if (SubmitTrue) {
      mb = false;
      SubmitTrue = false;
      second = minute = 0;
      showClockTexts();
      opponentCaughtUp();
      co_return;
    }
    second = 0;
    showClockTexts();
    stopLevelRoutines();
    engine::log().info("Times Up of More");
    level_detail::setShown(TimesUpPanel_.get(), true);
    co_return;
  }
}

}  // namespace game
