// Finishing a look: free mode's confirmation, camera move, Done and rating with its
// coins and style rank, the failure and the way back to dressing, and the
// multiplayer result that pays coins whether the player won or lost.
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/tween/path_tween.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/button.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/text.h"
#include "game/analytics/game_analytics_calls.h"
#include "game/level/dress_up.h"
#include "game/level/level_hooks.h"
#include "game/level/scene_helpers.h"
#include "game/level/style_rank.h"
#include "game/state/game_manager.h"
#include "game/state/keys.h"

namespace game {
namespace {

constexpr float kCameraMoveDelaySeconds = 0.3f;
constexpr float kScoreBoardDelaySeconds = 1.2f;
constexpr float kPanelDelaySeconds = 0.01f;
// Where cloneCharacterInto puts the character in the congratulation slot: CongratesPanelOn passes
// the first pair, NextbtnClicked the second.
constexpr engine::Vec3 kFreeCloneScale{0.674f, 0.674f, 0};
constexpr engine::Vec3 kFreeClonePosition{4.3f, 7.7f, 0};
constexpr engine::Vec3 kMultiCloneScale{0.65f, 0.65f, 0};
constexpr engine::Vec3 kMultiClonePosition{-6, 0, 0};
constexpr const char* kCoinsParticle = "CoinsParticle";

void showNumber(const DressUp::TextRef& text, int value) {
  if (engine::Text* t = text.get()) t->setText(std::to_string(value));
}

// A null object is ignored without a word, a missing Animator is logged. The Animator is enabled
// before play, and rebind, when asked for, comes between them so that it cannot undo the new
// state.
void playAnimatorState(engine::SceneObject* object, std::string_view state, bool rebind = false) {
  if (!object) return;
  auto* animator = object->get<engine::Animator>();
  if (!animator) {
    engine::log().error("DressUp: '" + object->name() + "' has no Animator for '" + std::string(state) + "'");
    return;
  }
  animator->setEnabled(true);
  if (rebind) animator->rebind();
  animator->play(state);
}

int addToPref(engine::PreferenceStore& prefs, std::string_view key, int amount) {
  return prefs.addInt(key, amount);
}

}  // namespace

bool DressUp::isRatedScene() const {
  return runtime().activeSceneName().find(scene_names::RatedMarker) != std::string::npos;
}

void DressUp::OkBtnClickCameraOn() {
  noteLookFinished(*this);
  for (const ObjectRef& o : {MainGrid, Scroller, CoinsPanel, Homebtn}) level_detail::setShown(o.get(), false);
  // Multiplayer finishes here: it shows SemiFinalGrid at once and returns, so it neither schedules
  // CameraZoomingOfchar nor stores NextLevel.
  if (isMultiplayer()) {
    playCharacterState("CharacterZoomOut");
    engine::log().info("No camera zoom effect");
    level_detail::setShown(SemiFinalGrid.get(), true);
    playAudio(SelectionMusic);
    if (engine::AudioSource* music = GameMusic.get()) music->stop();
    playParticles(confettiParticle);
    playAudio(ConfettiSound);
    return;
  }
  invoke("CameraZoomingOfchar", kCameraMoveDelaySeconds);
  // An event without a next level has nothing to unlock: an empty key would be a
  // stored flag no screen ever reads.
  if (!NextLevel.empty()) runtime().prefs().setInt(NextLevel, 1);
}

void DressUp::CameraZoomingOfchar() {
  level_detail::setShown(SemiFinalGrid.get(), true);
  for (const ObjectRef& o : {Flying, MainGrid, Scroller, CoinsPanel, Homebtn}) level_detail::setShown(o.get(), false);
  playCharacterState("CharacterZoomOut");
  // This state is played on the controller's own object, not on MainCharacter, and is skipped when
  // dressed() is false.
  if (dressed()) playAnimatorState(&object(), "FullCharShow", true);
}

void DressUp::DoneBtn() {
  SoundsPlay();
  level_detail::setShown(CoinsPanel.get(), true);
  level_detail::setShown(MainGrid.get(), false);
  level_detail::setShown(Scroller.get(), false);
  playAnimatorState(MainCharacter.get(), "CharacterAnimScore");
  // The wait gives the score animation 1.2 s before ScoringBoardOn hides the panels and starts the
  // rating.
  invoke("ScoringBoardOn", kScoreBoardDelaySeconds);
}

void DressUp::ScoringBoardOn() {
  for (const ObjectRef& o : {SemiFinalGrid, MainGrid, Scroller, Flying, CoinsPanel, Homebtn}) level_detail::setShown(o.get(), false);
  // Scoring waits 0.01 s before its first step, so the rest of this method, including the two
  // submit flags, is done before the rating begins.
  startRoutine(Scoring());
  FalseOtherMainScroller();
  SubmitTrue = true;
  GameManager::instance().SubmitIsTrue = true;
  playCharacterState("CharacterZoomOut");
}

// The rating. The coin amount is drawn once per level, at the first rating, from the
// range of that rating's outcome (countscoring marks it as drawn).
engine::Routine DressUp::Scoring() {
  co_await engine::WaitSeconds{0.01f};
  engine::Random& random = runtime().random();
  engine::PreferenceStore& prefs = runtime().prefs();
  // A rating needs both a rated scene and a dressed character; if either is missing, the routine
  // falls through to the failure below.
  if (isRatedScene() && dressed()) {
    if (countscoring == 0) {
      // The upper bound is left out, so this gives 54 to 87 coins in steps of 3. A level that
      // failed first keeps its smaller amount, say 12, even when a later try is rated.
      Score1 = 3 * random.range(18, 30);
      countscoring = 1;
    }
    showNumber(Score1Text, Score1);
    const bool jewellery = NeclaceCheck || EaringCheck || BracletCheck;
    const bool beauty = SkinCheck || BlushCheck || EyeShadecheck || LipsCheck || Wigcheck;
    // One item from each group is enough for 8 or 9: a necklace with a lip colour gets there,
    // while a necklace with earrings but nothing from the second group stays at 4 to 6.
    StyleScore = jewellery && beauty ? random.range(8, 10) : random.range(4, 7);
    // The rated count is raised afterwards (StyleScoreAddSave): the second rating
    // replaces the best score, every other one keeps the larger.
    const int best = prefs.getInt(keys::HighSchoolDressLevelPlayed) == 1
                         ? StyleScore
                         : std::max(StyleScore, prefs.getInt(keys::HighSchoolDressScore));
    // With a played count of 1, a new 5 replaces a stored 9; with a count of 2, the 9 stays.
    prefs.setInt(keys::HighSchoolDressScore, best);
    showNumber(StyleScoreTxt, StyleScore);
    TaskPlay();
    ParticlesPlay();
    AppreciationPlay();
    invoke("CongratesPanelOn", kPanelDelaySeconds);
    StyleScoreAddSave();
    co_return;
  }
  // The panel call is queued before Score1 is drawn, but it runs 0.01 s later, when the amount
  // that FailedPanelOn adds is in place.
  invoke("FailedPanelOn", kPanelDelaySeconds);
  if (countscoring == 0) {
    Score1 = random.range(10, 18);
    countscoring = 1;
  }
  showNumber(Score1Text, Score1);
  sadBurst();
}

void DressUp::CongratesPanelOn() {
  level_detail::setShown(Congo_.get(), true);
  cloneCharacterInto(congratulationSlot(), kFreeCloneScale, kFreeClonePosition);
  level_detail::setShown(CoinsPanel.get(), true);
  playCoinsParticle();
  showNumber(EarningCoins, Score1);

  engine::PreferenceStore& prefs = runtime().prefs();
  addToPref(prefs, keys::EarnedCoins, Score1);
  addToPref(prefs, keys::TotalFreeModeRatings, StyleScore);
  const int total = addToPref(prefs, keys::TotalCoins, Score1);
  engine::log().info("PlayerPref coins wala = " + std::to_string(total));
  addToPref(prefs, keys::LevelPlayed, 1);
  // The old MultiplayerUnlocked has to be read before the next line sets it: the first success
  // stores 1 in PopUpTrue, later ones store 0.
  prefs.setInt(keys::PopUpTrue, prefs.getInt(keys::MultiplayerUnlocked) != 1 ? 1 : 0);
  prefs.setInt(keys::MultiplayerUnlocked, 1);
  game_analytics::levelCompleted(runtime(), true);
}

void DressUp::StyleScoreAddSave() {
  if (!isRatedScene()) return;
  engine::PreferenceStore& prefs = runtime().prefs();
  const int wins = addToPref(prefs, keys::HighSchoolDressLevelPlayed, 1);
  // When styleRankTitle has no title for this count, the stored one stays.
  if (auto title = styleRankTitle(wins)) prefs.setString(keys::Tagname, std::string(*title));
}

void DressUp::FailedPanelOn() {
  level_detail::setShown(FailedPanel_.get(), true);
  // TotalCoins is not touched after a failure; CongratesPanelOn raises both.
  addToPref(runtime().prefs(), keys::EarnedCoins, Score1);
}

void DressUp::OkaybtnOfFailed() {
  for (const ObjectRef& o : {MainGrid, CoinsPanel, Homebtn}) level_detail::setShown(o.get(), true);
  restoreCharacterStance();
  // MainSelectionButton also turns Scroller back on, so the loop above can leave it out.
  MainSelectionButton(DressGridCheck ? 0 : 7);
}

// Relies on ScoringAddingAfterSubmission having set winingtrue and MyStyleScoreValue. The coins,
// 45 to 87 in steps of 3, are drawn anew on each call and do not depend on winning; the win and
// rating totals do.
void DressUp::NextbtnClicked() {
  SoundsPlay();
  level_detail::setShown(SubmittingPanel.get(), false);
  level_detail::setShown(Congo_.get(), true);
  level_detail::setShown(CoinsPanel.get(), true);
  Score1 = 3 * runtime().random().range(15, 30);
  showNumber(Score1Text, Score1);
  showNumber(EarningCoins, Score1);
  playCoinsParticle();

  engine::PreferenceStore& prefs = runtime().prefs();
  addToPref(prefs, keys::EarnedCoinsMulti, Score1);
  const int total = addToPref(prefs, keys::TotalCoins, Score1);
  engine::log().info("PlayerPref coins wala = " + std::to_string(total));
  showNumber(StyleScoreTxt, MyStyleScoreValue);
  if (winingtrue) {
    addToPref(prefs, keys::TotalWins, 1);
    addToPref(prefs, keys::TotalRatings, MyStyleScoreValue);
  }
  // Tempcongo keeps its earlier value when the cloning gives null.
  if (engine::SceneObject* clone = cloneCharacterInto(congratulationSlot(), kMultiCloneScale, kMultiClonePosition))
    Tempcongo = clone;
  engine::log().info("coming tmep charconge");
  game_analytics::levelCompleted(runtime(), false);
}

void DressUp::SetDoubleRewardBtnFalse() {
  engine::Button* button = DoubleRewardBtn.get();
  if (!button) return;
  button->interactable = false;
  engine::path_tween::pause(button->object());
}

// The congratulation panel's character slot: the first child of the first child of
// its first child.
engine::SceneObject* DressUp::congratulationSlot() {
  engine::SceneObject* slot = Congo_.get();
  // Walks three levels down and stops at the first missing child, so a changed panel layout ends
  // in the error below instead of a null access.
  for (int depth = 0; depth < 3 && slot; ++depth) slot = slot->child(0);
  if (!slot) engine::log().error("DressUp: Congo_ has no character slot (first child of its first child's first child)");
  return slot;
}

void DressUp::playCoinsParticle() {
  engine::SceneObject* holder = runtime().find(kCoinsParticle);
  // A missing object and a missing ParticleSystem both end in the one error below; the callers pay
  // the coins regardless.
  engine::ParticleSystem* particles = holder ? holder->get<engine::ParticleSystem>() : nullptr;
  if (particles) particles->play();
  else engine::log().error(std::string("DressUp: no scene object '") + kCoinsParticle + "' with a ParticleSystem");
}

}  // namespace game
