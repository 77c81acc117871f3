/*
 * Polls the device's connection from a routine and turns each result into overlay visibility,
 * master volume and time scale. onEnable claims a per-thread registration and starts the routine;
 * another instance enabled while that slot is held destroys its own object instead. check looks at
 * the overlay and volume on every pass, but calls pausePlay and resumePlay only when pausedPlay_
 * shows that the connection state has changed.
 */
#include "game/ads/checking_connections.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "game/state/game_manager.h"

namespace game {

DRESSUP_COMPONENT(CheckingConnections, "CheckingConnections")

namespace {
engine::Ref<CheckingConnections>& registration() {
  thread_local engine::Ref<CheckingConnections> one;
  return one;
}

// Only an actual change is passed on: the listener warns on every call when the
// runtime has no audio.
void setMasterVolume(engine::Runtime& rt, float volume) {
  if (engine::AudioListener::volume(rt) != volume) engine::AudioListener::setVolume(rt, volume);
}
}  // namespace

void CheckingConnections::describe(engine::TypeBuilder<CheckingConnections>& t) {
  t.field("obj", &CheckingConnections::obj).op("check", &CheckingConnections::check);
}

CheckingConnections* CheckingConnections::live() { return registration().get(); }

void CheckingConnections::onEnable() {
  if (CheckingConnections* first = live(); first && first != this) {
    duplicate_ = true;
    engine::log().info("CheckingConnections: a connection check is already running; " + object().path() + " destroys itself");
    object().destroy();
    return;
  }
  registration() = engine::Ref<CheckingConnections>(this);
  runtime().keepOnLoad(object());
  // The same instance can be enabled again, since live() is then this object; stopping the old
  // routine first keeps two loops from calling check side by side.
  if (routine_ != 0) stopRoutine(routine_);
  routine_ = startRoutine(checkEverySecond());
}

void CheckingConnections::onDestroy() {
  if (!duplicate_ && registration().get() == this) registration() = engine::Ref<CheckingConnections>();
}

engine::Routine CheckingConnections::checkEverySecond() {
  for (;;) {
    co_await engine::WaitRealSeconds{kCheckEvery};
    check();
  }
}

void CheckingConnections::check() {
  engine::Runtime& rt = runtime();
  const bool online = rt.device().networkReachable();
  const bool soundOn = GameManager::instance().SoundOn;
  if (engine::SceneObject* overlay = obj.get()) overlay->setActive(!online);
  if (online) {
    if (soundOn) setMasterVolume(rt, 1);
    if (pausedPlay_) resumePlay();
  } else {
    if (!soundOn) setMasterVolume(rt, 0);
    // Without this test a second offline pass would save the 0 as scaleBefore_, and resumePlay
    // would then put back 0.
    if (!pausedPlay_) pausePlay();
  }
}

void CheckingConnections::pausePlay() {
  engine::Clock& clock = runtime().clock();
  scaleBefore_ = clock.timeScale();
  clock.setTimeScale(0);
  // Read after the write so that it includes it: if this count is 8 and a pop-up then writes the
  // scale, resumePlay finds 9 and leaves the scale alone, even if the pop-up also wrote 0.
  ownZeroWrite_ = clock.timeScaleWrites();
  pausedPlay_ = true;
}

// A pop-up or the consent form that set the scale while the device was offline owns
// it now; the check then leaves it to them.
void CheckingConnections::resumePlay() {
  engine::Clock& clock = runtime().clock();
  pausedPlay_ = false;
  if (clock.timeScaleWrites() == ownZeroWrite_) clock.setTimeScale(scaleBefore_);
}

}  // namespace game
