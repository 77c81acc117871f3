// Submitting a multiplayer look: the refusals, the early-submission question, the
// wait for the rival, and the judging that decides the winner in advance.
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/ui_image.h"
#include "game/level/dress_up.h"
#include "game/level/level_hooks.h"
#include "game/level/scene_helpers.h"
#include "game/state/game_manager.h"
#include "game/state/keys.h"

namespace game {
namespace {

constexpr int kWaitCutMin = 3, kWaitCutMax = 6;  // the rival's remaining time after an early submission: 3 to 5 s
// Only a wait above this is shortened. The cut is at most 5, so it lowers the rival's time and
// never raises it.
constexpr int kLongWait = 6;
constexpr engine::Vec3 kSubmittedCloneScale{0.8389123f, 0.8389123f, 0.8389123f};
constexpr engine::Vec3 kSubmittedClonePosition{-17, -60, 0};

}  // namespace

bool DressUp::isMainMultiplayerScene() const {
  return runtime().activeSceneName() == scene_names::MultiInternationalCelebrity;
}

// Refuses or questions a submission while the clock runs, and otherwise hands over to
// SubmitPanelActive. With the clock run out both checks are skipped, because SubmitPanelActive
// does its own dressed test.
void DressUp::Submitbtnclick() {
  SoundsPlay();
  if (minute >= 0 && second > 0) {
    // Hidden ahead of the checks, so the refusal and the question both appear without the item
    // grids. RestyleClicked brings MainGrid and CoinsPanel back.
    for (const ObjectRef& o : {SemiFinalGrid, MainGrid, Scroller, Flying, CoinsPanel}) level_detail::setShown(o.get(), false);
    if (!dressed()) {
      level_detail::setShown(UndressedPanel.get(), true);
      sadBurst();
      return;
    }
    Undressed = false;
    // The rival still has time, so the player is asked first. Nothing is submitted yet: SubmitTrue
    // stays as it was and the undo steps are kept.
    if (oppotime > 0) {
      level_detail::setShown(WantToSubmitPanelBeforeTime.get(), true);
      return;
    }
  }
  SubmitPanelActive();
}

// Takes back the early-submission question and returns to dressing. It has no submission state to
// reset, since the question is asked before SubmitPanelActive runs.
void DressUp::RestyleClicked() {
  SoundsPlay();
  for (const ObjectRef& o : {MainGrid, CoinsPanel, Homebtn}) level_detail::setShown(o.get(), true);
  level_detail::setShown(WantToSubmitPanelBeforeTime.get(), false);
  MainSelectionButton(0);
}

// The upper bound of range is exclusive, so the draw is 1 to 9 and the values 1 to 7 win. The look
// plays no part here.
void DressUp::WinningCheck() { Winner = runtime().random().range(1, 10) < 8; }

// Chooses between judging now, refusing the look and waiting for the rival, then fills the panel
// with the character clone and both player icons. That last part runs after each of the branches.
void DressUp::SubmitPanelActive() {
  // Drops the undo steps first, so undo cannot go back past the submitted look.
  noteLookFinished(*this);
  SubmitTrue = true;
  GameManager::instance().SubmitIsTrue = true;
  level_detail::setShown(SubmittingPanel.get(), true);
  level_detail::setShown(TimesUpPanel_.get(), false);
  SoundsPlay();

  // The clock has run out: a dressed character is judged at once, an undressed one gets one of two
  // refusal panels.
  if (minute < 0 || second <= 0) {
    if (dressed()) {
      // Must be cleared before the call, because SubmittedPanelFunction shows UndressedPanel and
      // returns while Undressed is set.
      Undressed = false;
      SubmittedPanelFunction();
    } else {
      if (TimesUpPanelShow && Undressed) {
        level_detail::setShown(SubmittingPanel.get(), false);
        level_detail::setShown(FailedPopUpAfterTime.get(), true);
      } else {
        level_detail::setShown(UndressedPanel.get(), true);
      }
      sadBurst();
    }
  } else if (AlreadyGetTime) {
    // With AlreadyGetTime set the look is judged or refused straight away, without the wait panel.
    if (dressed()) {
      Undressed = false;
      SubmittedPanelFunction();
    } else {
      level_detail::setShown(UndressedPanel.get(), true);
      level_detail::setShown(SubmittingPanel.get(), false);
      sadBurst();
    }
  } else {
    engine::log().info("time is remaining so wait ");
    // Othercheck decides whether the judging can go ahead now. Otherwise the wait panel opens and
    // the judging is left for later.
    if (Othercheck) {
      level_detail::setShown(PanelForWait.get(), false);
      SubmittedPanelFunction();
      level_detail::setShown(TimerObj.get(), false);
    } else {
      level_detail::setShown(PanelForWait.get(), true);
      // The cast turns a negative valurofrr into a huge number, so this single comparison rejects
      // both ends of the range and the icon keeps its sprite.
      if (engine::UiImage* icon = WaitOtherIcon.get())
        if (static_cast<std::size_t>(valurofrr) < Icon_ArrayRound.size()) icon->setSprite(Icon_ArrayRound[static_cast<std::size_t>(valurofrr)]);
      if (engine::UiImage* flag = WaitOtherFlag.get())
        if (static_cast<std::size_t>(valurofrr) < CountryIcon_Array.size()) flag->setSprite(CountryIcon_Array[static_cast<std::size_t>(valurofrr)]);
      if (engine::SceneObject* loading = WaitLoading.get())
        if (auto* animator = loading->get<engine::Animator>()) animator->setEnabled(true);
      level_detail::setShown(TimerObj.get(), false);
      // Shortens a long wait: with oppotime 20 and a draw of 4 the rival has 4 left, while an
      // oppotime of 6 stays 6.
      const int cut = runtime().random().range(kWaitCutMin, kWaitCutMax);
      if (oppotime > kLongWait) oppotime = cut;
    }
  }

  // Every submission adds a clone of the dressed character to the panel; the newest
  // is the one the judging moves.
  engine::SceneObject* holder = SubmittingPanel.get() ? SubmittingPanel.get()->child(1) : nullptr;
  // TempChar changes only when a clone was made, so a failed attempt leaves it on the earlier one.
  if (engine::SceneObject* clone = cloneCharacterInto(holder, kSubmittedCloneScale, kSubmittedClonePosition)) TempChar = clone;
  if (engine::UiImage* other = OtherIcon.get())
    if (static_cast<std::size_t>(valurofrr) < Icon_ArrayRound.size()) other->setSprite(Icon_ArrayRound[static_cast<std::size_t>(valurofrr)]);
  if (engine::UiImage* mine = MyIcon.get()) {
    engine::PreferenceStore& prefs = runtime().prefs();
    // In long long: a stored PicNo of the int minimum must not wrap.
    const long long index = prefs.getInt(keys::PicTrue) == 1 ? static_cast<long long>(prefs.getInt(keys::PicNo)) - 1 : 0;
    // PicNo counts from 1: with PicTrue at 1, a PicNo of 3 picks element 2, and a PicNo of 0 gives
    // -1, which is logged and keeps the old sprite. Any other PicTrue picks element 0.
    if (index >= 0 && static_cast<std::size_t>(index) < MyIcon_ArrayRound.size()) mine->setSprite(MyIcon_ArrayRound[static_cast<std::size_t>(index)]);
    else engine::log().error("DressUp: MyIcon_ArrayRound has no element " + std::to_string(index));
    mine->setEnabled(true);
  }
}

// Copies MyChar under the given parent and returns the copy, or logs and returns nullptr when
// either is missing. Callers must handle the null.
engine::SceneObject* DressUp::cloneCharacterInto(engine::SceneObject* parent, engine::Vec3 scale, engine::Vec3 position) {
  engine::SceneObject* original = MyChar.get();
  if (!original || !parent) {
    engine::log().error("DressUp: no character or no place to clone it into");
    return nullptr;
  }
  engine::SceneObject& clone = runtime().instantiate(*original, *parent);
  // The copy is a still figure: its own animator is switched off while the original's is left
  // alone.
  if (auto* animator = clone.get<engine::Animator>()) animator->setEnabled(false);
  // Scale and position are local, so they are measured in the parent's space and set once the
  // clone is under it.
  clone.setLocalScale(scale);
  clone.setLocalPosition(position);
  return &clone;
}

// Runs the judging and turns the screen over to the result. An Undressed look leaves before
// anything is scored, so callers clear the flag once they know the character is dressed.
void DressUp::SubmittedPanelFunction() {
  if (Undressed) {
    level_detail::setShown(UndressedPanel.get(), true);
    return;
  }
  // Settles Winner before the rival is prepared and before MovingTags runs.
  ScoringChecking();
  OtherCharacterGettingReady();
  level_detail::setShown(FailedPanelOfMulti.get(), false);
  level_detail::setShown(PanelForWait.get(), false);
  SubmitTrue = true;
  GameManager::instance().SubmitIsTrue = true;
  playAudio(CompletionSound);
  stopLevelRoutines();
  level_detail::setShown(TimesUpPanel_.get(), false);
  level_detail::setShown(TimerObj.get(), false);
  level_detail::setShown(YourStars.get(), true);
  level_detail::setShown(OtherStars.get(), true);
  // GamePlayed lets MovingTags run once. A repeated call still refreshes the panels and plays the
  // sound, but does not start the tags again.
  if (GamePlayed) {
    MovingTags();
    GamePlayed = false;
  }
}

// The winner is decided before the stages: a dress, or a top with every accessory
// and make-up, wins for sure in the main challenge level; any other look wins 7 in 9.
void DressUp::ScoringChecking() {
  engine::log().info("coming for total plyd");
  // GamePlay is used up by the first call, so a second one can neither draw a new Winner nor count
  // the level twice. Outside the main scene it is used up as well, but Winner stays untouched.
  if (!GamePlay) return;
  GamePlay = false;
  if (!isMainMultiplayerScene()) return;
  engine::PreferenceStore& prefs = runtime().prefs();
  prefs.addInt(keys::MultiLevelPlayed, 1);
  // A single missing piece breaks the full look: a top with everything but glasses goes to the
  // draw, while DressTrue alone is enough to win.
  const bool fullLook = Toptrue && ShoesCheck && NeclaceCheck && BracletCheck && EaringCheck && BagCheck && CrownCheck &&
                        GlassesCheck && SkinCheck && BlushCheck && LipsCheck && EyeShadecheck && Wigcheck;
  if (DressTrue || fullLook) {
    Winner = true;
    Undressed = false;
    engine::log().info("Congraulations");
  } else {
    Winner = runtime().random().range(1, 10) < 8;
  }
}

void DressUp::playAudio(const AudioRef& source) {
  if (engine::AudioSource* audio = source.get()) audio->play();
}

void DressUp::playParticles(const ParticlesRef& particles) {
  if (engine::ParticleSystem* p = particles.get()) p->play();
}

void DressUp::sadBurst() { sighOnLook(*this); }
void DressUp::happyBurst() { cheerOnWin(*this); }

}  // namespace game
