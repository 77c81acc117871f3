/*
 * Turns a tap on a star into a lit slot on the bar. A tap spawns a copy of the effect that glides
 * to the bar, and calls scheduled by name then do the counting, lighting and tidying up. The count
 * and the running effect link these steps, so the delays have to match the flight time. A tap on
 * the flying star takes the same path, with a flag that makes the arrival step also prepare that
 * star's next flight.
 */
#include "game/locking/star_bar.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/tween/path_tween.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/ui_image.h"

namespace game {

DRESSUP_COMPONENT(star_gotopos, "star_gotopos")
DRESSUP_COMPONENT(flying_star, "flying_star")

namespace {

constexpr float kFlightSeconds = 0.5f;
constexpr float kOffScreenX = -1624.0f;
// A slot or star is shown and hidden through its scale, not its active state: (0, 0, 0) hides it
// and (1, 1, 0) shows it at full width and height.
constexpr engine::Vec3 kLit{1, 1, 0};
constexpr engine::Vec3 kEffectScale{1.4f, 1.4f, 0};

void setButton(engine::SceneObject* o, bool on) {
  if (o)
    if (engine::Button* b = o->get<engine::Button>()) b->setEnabled(on);
}

void playParticles(engine::SceneObject* o, bool play) {
  if (!o) return;
  if (engine::ParticleSystem* p = o->get<engine::ParticleSystem>()) {
    if (play) p->play();
    else p->stop();
  }
}

}  // namespace

void star_gotopos::describe(engine::TypeBuilder<star_gotopos>& t) {
  t.field("posx", &star_gotopos::posx)
      .field("pos", &star_gotopos::pos)
      .field("stars", &star_gotopos::stars)
      .field("star", &star_gotopos::star)
      .field("effect", &star_gotopos::effect)
      .field("tempObject", &star_gotopos::tempObject)
      .field("chk", &star_gotopos::chk)
      .op("star_press", &star_gotopos::star_press)
      .op("flyingstar_press", &star_gotopos::flyingstar_press)
      .op("counterzero", &star_gotopos::counterzero)
      .op("enable", &star_gotopos::enable)
      .op("stop", &star_gotopos::stop)
      .op("stop_p", &star_gotopos::stop_p)
      .op("w8fornewstar", &star_gotopos::w8fornewstar);
}

void star_gotopos::start() {
  if (engine::SceneObject* p = pos.get()) p->setPosition(object().position());
}

// Rebuilt from the tag each frame, so stars that appear or vanish are picked up; setStarButtons
// reaches just the stars found by the latest run.
void star_gotopos::update() {
  star.clear();
  for (engine::SceneObject* o : runtime().findAllWithTag("stars")) star.emplace_back(o);
}

void star_gotopos::setStarButtons(bool on) {
  for (const ObjectRef& s : star) setButton(s.get(), on);
}

void star_gotopos::playSound(const char* objectName) {
  if (engine::SceneObject* o = runtime().find(objectName))
    if (engine::AudioSource* a = o->get<engine::AudioSource>()) a->play();
}

// Without a template or a parent nothing is spawned, yet the callers still schedule the arrival,
// so the star counts all the same. The copy is kept in tempObject because stop has to find its
// particles later.
void star_gotopos::spawnEffect() {
  engine::SceneObject* original = effect.get();
  engine::SceneObject* parent = pos.get();
  if (!original || !parent) return;
  engine::SceneObject& copy = runtime().instantiate(*original, *parent);
  copy.setActive(true);
  tempObject = &copy;
  copy.setLocalScale(kEffectScale);
  if (engine::SceneObject* bar = posx.get()) engine::tween::move(copy, bar->position(), kFlightSeconds);
  playParticles(&copy, true);
}

void star_gotopos::star_press() {
  setStarButtons(false);
  playSound("star_press");
  setButton(&object(), false);
  object().setLocalScale({0, 0, 0});
  spawnEffect();
  invoke("stop_p", 0.5f);
  invoke("stop", 0.6f);
  invoke("enable", 0.5f);
}

void star_gotopos::sendOffScreen(engine::SceneObject& flyingStar) {
  const engine::Vec3 p = flyingStar.localPosition();
  engine::tween::moveLocal(flyingStar, {kOffScreenX, p.y, p.z}, 0.01f);
}

void star_gotopos::flyingstar_press() {
  engine::log().info("come in");
  playSound("star_press");
  // A flight in progress is stopped where it is before the star leaves the screen.
  engine::path_tween::stop(object());
  sendOffScreen(object());
  spawnEffect();
  object().setLocalScale({0, 0, 0});
  chk = true;
  invoke("stop_p", 0.5f);
  invoke("stop", 0.5f);
  engine::log().info(std::to_string(counter));
}

void star_gotopos::enable() { setStarButtons(true); }

void star_gotopos::stop() { playParticles(tempObject.get(), false); }

// Counts one arrival and lights its slot: from -1 the first star gives 0 and lights stars[0], the
// sixth gives 5 and resets the count to -1. An unassigned slot stays dark but is still counted.
void star_gotopos::stop_p() {
  ++counter;
  engine::log().info(std::to_string(counter));
  if (counter >= 0 && counter < static_cast<int>(stars.size()))
    if (engine::SceneObject* slot = stars[static_cast<std::size_t>(counter)].get()) slot->setLocalScale(kLit);
  // Clearing chk makes one tap prepare one flight. The star is parked off screen before its scale
  // comes back, so it doesn't show up where it was tapped.
  if (chk) {
    chk = false;
    if (flying_star* flight = object().get<flying_star>()) flight->setEnabled(true);
    if (engine::SceneObject* flyer = runtime().findWithTag("flying_star")) {
      sendOffScreen(*flyer);
      flyer->setLocalScale(kEffectScale);
    }
    invoke("w8fornewstar", 4.0f);
  }
  if (counter == kSlots - 1) {
    setStarButtons(false);
    counter = -1;
    setButton(runtime().find("star_bar"), false);
    playSound("star_submit");
    if (stars.size() >= kSlots)
      if (engine::SceneObject* last = stars[kSlots - 1].get()) last->setLocalScale(kLit);
  }
}

void star_gotopos::w8fornewstar() {
  if (engine::SceneObject* flyer = runtime().findWithTag("flying_star"))
    if (flying_star* flight = flyer->get<flying_star>()) flight->startFlight();
}

void flying_star::describe(engine::TypeBuilder<flying_star>& t) { t.op("stop", &flying_star::stop); }

void flying_star::start() { startFlight(); }

void flying_star::stop() { engine::path_tween::stop(object()); }

// One round lasts 17 s: 9 s of waiting, then 8 s in which the 7 s path finishes before the
// particles stop. After a tap, the new routine's first flight therefore starts 4 + 9 = 13 s after
// the arrival.
engine::Routine flying_star::strt() {
  for (;;) {
    co_await engine::WaitSeconds{9.0f};
    playParticles(&object(), true);
    engine::path_tween::moveTo(object(), engine::PathArgs{{"path", "star_path1"}, {"time", 7.0f}, {"easetype", "linear"}});
    engine::path_tween::resume(object());
    co_await engine::WaitSeconds{8.0f};
    playParticles(&object(), false);
  }
}

}  // namespace game
