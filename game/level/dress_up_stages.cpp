// The three judged stages (dress, make-up, jewellery), the totals with the best
// score, and the winner's announcement with the loser's slide off the stage.
//
// One stage: the tag slides in (0.7 s), 1.2 s later the board flips in; the end of
// its flip animation calls ScoringTypesCall, which reveals the stage's scores; 1.5 s
// later the board goes and 1 s after that the next stage begins.
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/level/dress_up.h"
#include "game/level/scene_helpers.h"
#include "game/state/keys.h"

namespace game {
namespace {

constexpr int kStages = 3;
constexpr int kMyPointerChild = 5, kOtherPointerChild = 6;  // of Board
constexpr int kResultChild = 10;                            // of SubmittingPanel
constexpr float kTagSlideSeconds = 0.7f;
constexpr float kBoardDelaySeconds = 1.2f;
constexpr float kScoresShownSeconds = 1.5f;
constexpr float kNextStageSeconds = 1.0f;
constexpr float kBarSeconds = 1.0f;
// Longer than kBarSeconds, so the bars have come to rest when the winner is announced.
constexpr float kAnnounceDelaySeconds = 1.22f;
constexpr float kAfterWinningSeconds = 2.0f;
constexpr float kSlideDelaySeconds = 1.5f;
constexpr float kSlideSeconds = 0.7f;
constexpr engine::Vec3 kTagTarget{0, 160, 0};

// Pointer angles per stage (Euler degrees), for the winning player and otherwise.
constexpr engine::Vec3 kMyPointer[kStages] = {{280, 274, 35.33f}, {272, 274, 35.33f}, {264, 274, 35.33f}};
constexpr engine::Vec3 kOtherPointer[kStages] = {{283, 271, 35.33f}, {274, 271, 35.33f}, {267, 274, 35.33f}};

void enableAnimator(engine::SceneObject* object) {
  if (!object) return;
  if (auto* animator = object->get<engine::Animator>()) animator->setEnabled(true);
}

void showNumber(const DressUp::TextRef& text, int value) {
  if (engine::Text* t = text.get()) {
    t->setText(std::to_string(value));
    t->object().setActive(true);
  }
}

// The target is the whole fill, not an amount to add, so callers keep the running sum.
void tweenBar(const DressUp::ImageRef& bar, float to) {
  if (engine::UiImage* image = bar.get()) engine::tween::fill(*image, to, kBarSeconds);
}

// Returns null outside the list, which covers the -1 that moveno - 1 gives while moveno is 0.
engine::SceneObject* tagAt(const DressUp::ObjectList& tags, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < tags.size() ? tags[static_cast<std::size_t>(index)].get() : nullptr;
}

}  // namespace

void DressUp::MovingTags() {
  // Counting comes first, so with moveno starting at 0 calls 1 to 3 show tags 0 to 2 and the
  // fourth goes to the totals.
  ++moveno;
  // ScoringTypesCall finds the stage by looking for a shown tag, so there must not be a second one
  // left on.
  for (const ObjectRef& tag : ResultsTag) level_detail::setShown(tag.get(), false);
  if (moveno > kStages) {
    if (engine::SceneObject* board = Board.get())
      if (auto* animator = board->get<engine::Animator>()) animator->rebind();
    level_detail::setShown(ScoreTypes.get(), false);
    if (engine::SceneObject* vrs = Vrs.get())
      if (auto* animator = vrs->get<engine::Animator>()) {
        animator->setEnabled(true);
        animator->play("VrsBack");
      }
    ScoringAddingAfterSubmission();
    return;
  }
  engine::SceneObject* tag = tagAt(ResultsTag, moveno - 1);
  if (!tag) {
    engine::log().error("DressUp: ResultsTag has no element " + std::to_string(moveno - 1));
    return;
  }
  tag->setActive(true);
  // The lambda holds a Ref instead of the raw pointer, because the tag may be gone when the slide
  // ends; enableAnimator accepts the null.
  engine::Ref<engine::SceneObject> tagRef(tag);
  engine::tween::moveLocal(*tag, kTagTarget, kTagSlideSeconds)
      .ease(engine::Ease::OutBack)
      .owner(*this)
      .onComplete([this, tagRef] {
        enableAnimator(tagRef.get());
        invoke("BoardMoves", kBoardDelaySeconds);
      });
}

void DressUp::BoardMoves() {
  engine::SceneObject* board = Board.get();
  if (!board) return;
  board->setActive(true);
  if (auto* animator = board->get<engine::Animator>()) {
    animator->setEnabled(true);
    // The same board serves all three stages, so its animation has to be reset for each flip.
    animator->rebind();
  } else {
    // Without a flip animation nothing would reveal the scores.
    engine::log().warning("DressUp: Board has no Animator; scoring the stage at once");
    ScoringTypesCall();
  }
}

// Called at the end of the board's flip (BoardScore.AfterFlip): the stage of the
// tag that is shown.
void DressUp::ScoringTypesCall() {
  // The shown tag decides, not moveno. With none shown, no scores are set and BoardReturn is not
  // scheduled.
  for (int stage = 0; stage < kStages; ++stage)
    if (level_detail::isShown(tagAt(ResultsTag, stage))) {
      stageScores(stage);
      return;
    }
}

// These name the stage directly and skip the look at the tags; the rest, including the scheduled
// BoardReturn, is the same.
void DressUp::DressScore() { stageScores(0); }
void DressUp::MakeUpScore() { stageScores(1); }
void DressUp::JewllaryScore() { stageScores(2); }

// The outcome is settled before any score is drawn: Winner picks the ranges, and the scores are
// made to fit. The stage must be 0, 1 or 2, as it indexes the arrays below unchecked.
void DressUp::stageScores(int stage) {
  TaskPlay();
  engine::Random& random = runtime().random();
  // Upper bounds are left out. A winning player gets 8 or 9 against 6, a losing one 5 or 6 against
  // 8 or 9, so the two sides never tie and each stage agrees with the final result.
  const int mine = Winner ? random.range(8, 10) : random.range(5, 7);
  const int other = Winner ? random.range(6, 7) : random.range(8, 10);
  // These arrays turn the stage number into the matching members, in the order dress, make-up,
  // jewellery; all four have to keep that order.
  int* myScores[kStages] = {&MyDressScore, &MyMakeUpScore, &MyJewlryScore};
  int* otherScores[kStages] = {&OtherDressScore, &OtherMakeUpScore, &OtherJewlryScore};
  const TextRef myTexts[kStages] = {DressScoreYou, MakeUpScoreYou, JewllaryScoreYou};
  const TextRef otherTexts[kStages] = {DressScoreOther, MakeUpScoreOther, JewllaryScoreOther};
  *myScores[stage] = mine;
  *otherScores[stage] = other;
  showNumber(myTexts[stage], mine);
  showNumber(otherTexts[stage], other);
  if (Winner && stage == 0) engine::log().info("DressUprate");

  engine::SceneObject* stars = Winner ? YourStars.get() : OtherStars.get();
  // Each stage has its own child under the stars, and that child's first child is what lights up.
  engine::SceneObject* stageStars = stars ? stars->child(static_cast<std::size_t>(stage)) : nullptr;
  level_detail::setShown(level_detail::firstChild(stageStars), true);

  engine::SceneObject* board = Board.get();
  engine::SceneObject* pointer = board ? board->child(Winner ? kMyPointerChild : kOtherPointerChild) : nullptr;
  if (pointer) {
    pointer->setLocalEulerAngles(Winner ? kMyPointer[stage] : kOtherPointer[stage]);
    if (Winner && stage == 1) {
      pointer->setActive(true);
      if (auto* particles = pointer->get<engine::ParticleSystem>()) particles->play();
    }
  }

  // The dress stage starts the bars over; the others add to them.
  const float myShare = static_cast<float>(mine) / 30.0f, otherShare = static_cast<float>(other) / 30.0f;
  // Dividing by 30 makes three full tens fill the bar. Scores of 9, 8 and 9 take MyResults to 0.3,
  // then about 0.57, then about 0.87.
  MyResults = stage == 0 ? myShare : MyResults + myShare;
  OtherResult = stage == 0 ? otherShare : OtherResult + otherShare;
  tweenBar(MyBar, MyResults);
  tweenBar(OtherBar, OtherResult);
  invoke("BoardReturn", kScoresShownSeconds);
}

void DressUp::BoardReturn() {
  level_detail::setShown(Board.get(), false);
  if (engine::SceneObject* captions = ScoreTypes.get())
    for (std::size_t i = 0; i < captions->childCount(); ++i) captions->child(i)->setActive(false);
  // moveno still points at the current stage here; it rises when MovingTags runs a second later.
  level_detail::setShown(tagAt(ResultsTag, moveno - 1), false);
  invoke("MovingTags", kNextStageSeconds);
}

void DressUp::ScoringAddingAfterSubmission() {
  // Single precision, truncated: the sum of three stage scores over 30, times 10.
  const auto styleScore = [](int a, int b, int c) { return static_cast<int>(static_cast<float>(a + b + c) / 30.0f * 10.0f); };
  // For example 9 + 8 + 9 is 26, which gives about 8.67 and is cut to 8.
  MyStyleScoreValue = styleScore(MyDressScore, MyMakeUpScore, MyJewlryScore);
  OtherStyleScoreValue = styleScore(OtherDressScore, OtherMakeUpScore, OtherJewlryScore);
  if (engine::Text* t = MyScore.get()) t->setText(std::to_string(MyStyleScoreValue));
  if (engine::Text* t = OtherScore.get()) t->setText(std::to_string(OtherStyleScoreValue));
  if (Winner) {
    happyBurst();
    // winingtrue carries the result onward, because WinnnigImageTrue clears Winner; AfterWinning
    // and NextbtnClicked read it.
    winingtrue = true;
  } else {
    winingtrue = false;
    Winner = false;
  }
  playAudio(CelebrationSound);

  engine::PreferenceStore& prefs = runtime().prefs();
  if (isMainMultiplayerScene()) {
    // The played count is raised below, after this test: the second result replaces
    // the best score, every other one keeps the larger.
    const int v = MyStyleScoreValue;
    const int best = prefs.getInt(keys::MultiHighSchoolPlayed) == 1
                         ? v
                         : std::max(v, prefs.getInt(keys::MultiInternationalCelebrityScore));
    prefs.setInt(keys::MultiInternationalCelebrityScore, best);
  }
  // The bars move from the exact sum to the truncated score, so they match the number shown: 26
  // points go from about 0.87 to 0.8.
  tweenBar(MyBar, static_cast<float>(MyStyleScoreValue) / 10.0f);
  tweenBar(OtherBar, static_cast<float>(OtherStyleScoreValue) / 10.0f);
  level_detail::setShown(NextbtnMultiEvent.get(), true);
  if (isMainMultiplayerScene()) prefs.addInt(keys::MultiHighSchoolPlayed, 1);
  invoke("WinnnigImageTrue", kAnnounceDelaySeconds);
}

void DressUp::WinnnigImageTrue() {
  Winner = false;
  level_detail::setShown(winingtrue ? YouWinningImg.get() : OtherWinnerImg.get(), true);
  level_detail::setShown(winingtrue ? WinerTextMy.get() : WinerTextOther.get(), true);
  invoke("AfterWinning", kAfterWinningSeconds);
}

void DressUp::AfterWinning() {
  level_detail::setShown(YourStars.get(), false);
  level_detail::setShown(OtherStars.get(), false);
  const auto showResult = [this] {
    engine::SceneObject* panel = SubmittingPanel.get();
    if (!panel) return;
    engine::SceneObject* background = panel->child(0);
    level_detail::setShown(background ? background->child(0) : nullptr, true);
    level_detail::setShown(background ? background->child(1) : nullptr, true);
    level_detail::setShown(panel->child(kResultChild), true);
  };
  // Moves a character for 0.7 s after a wait of 1.5 s. It dereferences who, so each call below
  // sits behind a null test, and it returns the tween so that the winner's slide can carry
  // showResult.
  const auto slide = [this](engine::SceneObject* who, engine::Vec3 to) {
    return engine::tween::moveLocal(*who, to, kSlideSeconds).ease(engine::Ease::Linear).delay(kSlideDelaySeconds).owner(*this);
  };
  engine::SceneObject* mine = TempChar.get();
  engine::SceneObject* other = OtherCharacter.get();
  if (winingtrue) {
    // The loser leaves the stage far to the side, and nothing waits for that slide.
    if (other) slide(other, {2007, 14, 0});
    level_detail::setShown(YouWinningImg.get(), false);
    level_detail::setShown(WinerTextMy.get(), false);
    // The result waits for the winner's slide, about 2.2 s in all; without a character to slide
    // there is nothing to wait for, so it opens at once.
    if (mine) slide(mine, {199.6f, -78, 0}).onComplete(showResult);
    else showResult();
  } else {
    if (mine) slide(mine, {-2007, -62, 0});
    level_detail::setShown(OtherWinnerImg.get(), false);
    level_detail::setShown(WinerTextOther.get(), false);
    if (other) slide(other, {-168, -115, 0}).onComplete(showResult);
    else showResult();
  }
}

}  // namespace game
