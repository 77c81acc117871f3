/*
 * Plays the logo reveal as a chain of tweens in which each completion callback starts the next
 * step. start() launches the first move, and popLetter() then calls itself through its own
 * callback until the letters run out. References are looked up when a step begins, so a missing
 * background, character or letter ends the chain there and the caption is not switched on.
 */
#include "game/flow/logo_intro.h"

#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "game/flow/ad_requests.h"

namespace game {

DRESSUP_COMPONENT(NewLoadingZumblyScript, "NewLoadingZumblyScript")

namespace {
constexpr float kBackgroundSeconds = 1.0f;
constexpr float kGirlSeconds = 0.4f;
constexpr float kLetterSeconds = 0.3f;
constexpr engine::Vec3 kFull{1, 1, 1};
}  // namespace

void NewLoadingZumblyScript::describe(engine::TypeBuilder<NewLoadingZumblyScript>& t) {
  t.field("BlueBackGround", &NewLoadingZumblyScript::BlueBackGround)
      .field("Girl", &NewLoadingZumblyScript::Girl)
      .field("LogoLetter1", &NewLoadingZumblyScript::LogoLetter1)
      .field("LogoLetter2", &NewLoadingZumblyScript::LogoLetter2)
      .field("LogoLetter3", &NewLoadingZumblyScript::LogoLetter3)
      .field("LogoCaption", &NewLoadingZumblyScript::LogoCaption)
      .op("HideBanner", &NewLoadingZumblyScript::HideBanner);
}

void NewLoadingZumblyScript::HideBanner() { hideBanner(runtime()); }

void NewLoadingZumblyScript::start() {
  HideBanner();
  // Both repeats are scheduled before the early return below, so they run even when there is no
  // background to move.
  invoke("HideBanner", 1);
  invoke("HideBanner", 2);
  engine::SceneObject* background = BlueBackGround.get();
  if (!background) return;
  engine::tween::moveLocal(*background, {0, 0, 0}, kBackgroundSeconds).ease(engine::Ease::OutBack).owner(*this).onComplete([this] {
    engine::SceneObject* girl = Girl.get();
    if (!girl) return;
    engine::tween::scale(*girl, kFull, kGirlSeconds).ease(engine::Ease::OutBack).owner(*this).onComplete([this] { popLetter(0); });
  });
}

void NewLoadingZumblyScript::popLetter(int index) {
  const engine::Ref<engine::SceneObject>* letters[] = {&LogoLetter1, &LogoLetter2, &LogoLetter3};
  // Calls run with index 0, 1, 2 and then 3, which ends the recursion. The test must come before
  // the array is read, because letters[3] would be out of bounds.
  if (index >= 3) {
    if (engine::SceneObject* caption = LogoCaption.get()) caption->setActive(true);
    return;
  }
  engine::SceneObject* letter = letters[index]->get();
  if (!letter) return;
  engine::tween::scale(*letter, kFull, kLetterSeconds).ease(engine::Ease::OutBack).owner(*this).onComplete([this, index] {
    popLetter(index + 1);
  });
}

}  // namespace game
