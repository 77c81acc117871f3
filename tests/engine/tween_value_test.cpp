// Value tweens: timing on scaled time, completion, death with target or owner,
// independent tweens on one property, and callbacks that start tweens or destroy objects.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_image.h"
#include "support/test_runtime.h"

using namespace engine;
using testing_support::TestRuntime;

namespace {

// An empty component whose sole use is to be passed as a tween's owner, so that owner and target
// can sit on different objects.
class TweenOwner : public Behaviour {
 public:
  static void describe(TypeBuilder<TweenOwner>&) {}
};
DRESSUP_COMPONENT(TweenOwner, "TweenTest.Owner")

constexpr float kEps = 1e-3f;

// Gives each test a fresh runtime with two sibling objects under the root, at the origin with
// scale 1. Card is usually the target; Other stands for an owner, a parent or a bystander.
class ValueTweenTest : public ::testing::Test {
 protected:
  ValueTweenTest() : rt(::testing::UnitTest::GetInstance()->current_test_info()->name()) {
    rt.load("S", [this](Scene& s, Runtime&) {
      card = &s.root().createChild("Card");
      other = &s.root().createChild("Other");
    });
    installTweens(*rt);
  }
  // Whole frames at 60 per second, rounded to the nearest, so 0.3 s is 18 frames even if the
  // product falls slightly short.
  void seconds(double s) { rt->runFrames(static_cast<int>(s * 60.0 + 0.5)); }
  Tweens& tweens() { return rt.system<Tweens>(); }

  TestRuntime rt;
  SceneObject* card = nullptr;
  SceneObject* other = nullptr;
};

TEST_F(ValueTweenTest, MovesOnScaledTimeOnlyAndCompletesOnce) {
  int done = 0;
  TweenRef ref = tween::moveLocal(*card, {100, 0, 0}, 1.0f).onComplete([&] { ++done; });
  seconds(0.5);
  EXPECT_NEAR(card->localPosition().x, 50.0f, kEps);
  rt->clock().setTimeScale(0);
  seconds(2);
  EXPECT_NEAR(card->localPosition().x, 50.0f, kEps) << "time scale 0 freezes tweens";
  // Half a real second at half speed adds 0.25 s of scaled time, which takes the tween from 50 to
  // 75.
  rt->clock().setTimeScale(0.5f);
  seconds(0.5);
  EXPECT_NEAR(card->localPosition().x, 75.0f, kEps);
  rt->clock().setTimeScale(1);
  // Starting from 0.75 s, fourteen frames reach about 0.983 s, one frame short of the end. The
  // fifteenth completes the tween.
  rt->runFrames(14);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(ref.active());
  rt->runFrames(1);  // exactly one scaled second has passed
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(ref.active());
  // The end value is expected to be hit, not merely approached, so this check is tighter than the
  // ones made on the way.
  EXPECT_FLOAT_EQ(card->localPosition().x, 100.0f);
  seconds(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(ValueTweenTest, EasesAndReadsTheStartValueAfterTheDelay) {
  card->setLocalScale({1, 1, 1});
  tween::scale(*card, {3, 3, 1}, 1.0f).ease(Ease::OutQuad).delay(0.5f);
  seconds(0.25);
  card->setLocalScale({2, 2, 1});  // changed during the delay: the tween starts from here
  // The delay ends here with nothing moved yet. Half a second later out-quad at 0.5 gives 0.75, so
  // x is 2 + 1 * 0.75 = 2.75; a start value read at creation would give 2.5.
  seconds(0.25);
  EXPECT_NEAR(card->localScale().x, 2.0f, kEps);
  seconds(0.5);
  EXPECT_NEAR(card->localScale().x, 2.0f + 1.0f * applyEase(Ease::OutQuad, 0.5f), kEps);
  EXPECT_NEAR(card->localScale().z, 1.0f, kEps);
}

TEST_F(ValueTweenTest, WorldMoveAccountsForTheParent) {
  other->setLocalPosition({100, 0, 0});
  other->setLocalScale({2, 2, 1});
  SceneObject& child = other->createChild("Child");
  // The parent maps local x to 100 + 2x, so the world target 300 is local 100, and world y 50 is
  // local 25.
  tween::move(child, {300, 50, 0}, 0.5f);
  seconds(0.5);
  EXPECT_NEAR(child.position().x, 300.0f, kEps);
  EXPECT_NEAR(child.position().y, 50.0f, kEps);
  EXPECT_NEAR(child.localPosition().x, 100.0f, kEps);
}

// A tween whose target or owner goes away never calls back.
struct DeathCase {
  const char* name;
  bool destroyOwner;      // else the target
  bool destroyAtTheEnd;   // queued in the very frame the tween would complete
};

// Lets GoogleTest print the case by name; it must stay in DeathCase's namespace to be found.
void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }

class TweenDeathTest : public ValueTweenTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(TweenDeathTest, NoCallbackOnceTargetOrOwnerIsGone) {
  const DeathCase& c = GetParam();
  // The owner sits on Other while the tween moves Card, so each of the two can die without the
  // other.
  auto& owner = other->add<TweenOwner>();
  int done = 0;
  tween::moveLocal(*card, {100, 0, 0}, 1.0f).owner(owner).onComplete([&] { ++done; });
  SceneObject* doomed = c.destroyOwner ? other : card;
  // The tween lasts 60 frames. After 59 the destroy is requested, and the next frame is the one
  // that would complete it; 30 frames is halfway.
  rt->runFrames(c.destroyAtTheEnd ? 59 : 30);
  doomed->destroy();
  if (c.destroyAtTheEnd) rt->runFrames(1);
  // Read after the optional last frame, because that frame may still change the position. When the
  // target is the one destroyed the card must not be read at all, so a dummy value is used.
  const float stoppedAt = c.destroyOwner ? card->localPosition().x : 0.0f;
  seconds(2);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tweens().count(), 0u);
  if (c.destroyOwner) {
    EXPECT_FLOAT_EQ(card->localPosition().x, stoppedAt) << "the target stops where it was";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenDeathTest,
                         ::testing::Values(DeathCase{"TargetMidway", false, false}, DeathCase{"OwnerMidway", true, false},
                                           DeathCase{"TargetInLastFrame", false, true},
                                           DeathCase{"OwnerInLastFrame", true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// Tweens on one property are independent: the newer one writes last and shows, and
// every completion runs, the older one's too.
TEST_F(ValueTweenTest, TweensOnTheSamePropertyRunIndependentlyAndAllComplete) {
  std::vector<std::string> done;
  tween::moveLocal(*card, {100, 0, 0}, 2.0f).onComplete([&] { done.push_back("first"); });
  seconds(1);
  // A world move and a local move write the same position. At this point the card is at 50, so the
  // newer tween runs from 50 to 0 and passes 25 after 0.25 s, when the older one alone would show
  // 62.5.
  tween::move(*card, {0, 0, 0}, 0.5f).onComplete([&] { done.push_back("second"); });
  seconds(0.25);
  EXPECT_NEAR(card->localPosition().x, 25.0f, kEps) << "the newer one starts from where the first left it and wins";
  seconds(0.25);
  EXPECT_EQ(done, (std::vector<std::string>{"second"}));
  // The older tween kept its own clock while hidden: at 1.75 s of 2 s it writes 87.5 straight
  // away, with no shift caused by the other tween.
  seconds(0.25);
  EXPECT_NEAR(card->localPosition().x, 87.5f, kEps) << "the first goes on alone once the second is done";
  seconds(0.25);
  EXPECT_EQ(done, (std::vector<std::string>{"second", "first"}));
}

// The level's description panel: its opening scale tween (0.6 s) is still running
// when a close is asked for; the close shows, and the opening's completion runs too.
TEST_F(ValueTweenTest, AnOpeningInterruptedByACloseStillCompletes) {
  std::vector<std::string> done;
  tween::scale(*card, {1, 1, 1}, 0.6f).ease(Ease::OutBack).onComplete([&] { done.push_back("opened"); });
  seconds(0.3);
  tween::scale(*card, {0, 0, 0}, 0.6f).onComplete([&] { done.push_back("closed"); });
  // 18 frames have run before the close and the opening lasts 36, so 17 more end at frame 35.
  rt->runFrames(17);
  EXPECT_TRUE(done.empty()) << "one frame before the opening is due";
  rt->runFrames(1);
  EXPECT_EQ(done, (std::vector<std::string>{"opened"}));
  // The card was at scale 1 when the close began, and the close is now halfway, so about 0.5
  // shows. The opening's final write of 1 must not win in this frame.
  EXPECT_LT(card->localScale().x, 0.6f) << "the close, started later, is what shows";
  seconds(0.3);
  EXPECT_EQ(done, (std::vector<std::string>{"opened", "closed"}));
  EXPECT_NEAR(card->localScale().x, 0.0f, kEps);
}

TEST_F(ValueTweenTest, CancellingOneTweenOfAPropertyLeavesTheOtherRunning) {
  std::vector<std::string> done;
  TweenRef first = tween::scale(*card, {2, 2, 2}, 1.0f).onComplete([&] { done.push_back("first"); });
  tween::scale(*card, {3, 3, 3}, 1.0f).onComplete([&] { done.push_back("second"); });
  seconds(0.5);
  // Only this handle's tween goes. Its completion never runs, and the other tween still reaches 3.
  first.cancel();
  seconds(0.5);
  EXPECT_EQ(done, (std::vector<std::string>{"second"}));
  EXPECT_NEAR(card->localScale().x, 3.0f, kEps);
}

TEST_F(ValueTweenTest, ADelayedTweenFollowsAnotherOnTheSameProperty) {
  std::vector<std::string> done;
  tween::scale(*card, {2, 2, 2}, 0.5f).onComplete([&] { done.push_back("grow"); });
  // The start value is read when the delay ends, by which time the first tween has brought the
  // scale to 2. It then passes 1.5 halfway; a start value read at creation would be 1 and nothing
  // would be seen to shrink.
  tween::scale(*card, {1, 1, 1}, 0.5f).delay(0.5f).onComplete([&] { done.push_back("shrink"); });
  seconds(0.5);
  EXPECT_NEAR(card->localScale().x, 2.0f, kEps);
  seconds(0.25);
  EXPECT_NEAR(card->localScale().x, 1.5f, kEps);
  seconds(0.25);
  EXPECT_EQ(done, (std::vector<std::string>{"grow", "shrink"}));
  EXPECT_NEAR(card->localScale().x, 1.0f, kEps);
}

TEST_F(ValueTweenTest, CallbackMayStartATweenWhichStepsFromTheNextFrame) {
  int secondDone = 0;
  tween::moveLocal(*card, {100, 0, 0}, 0.5f).onComplete([&] {
    tween::moveLocal(*card, {100, 100, 0}, 0.5f).onComplete([&] { ++secondDone; });
  });
  seconds(0.5);
  EXPECT_NEAR(card->localPosition().y, 0.0f, kEps);
  // The first tween has finished and the one made in its callback is the only one left. It has not
  // stepped yet, so it needs a full 0.5 s from here, with y at 50 halfway.
  EXPECT_EQ(tweens().count(), 1u);
  seconds(0.25);
  EXPECT_NEAR(card->localPosition().y, 50.0f, kEps);
  seconds(0.25);
  EXPECT_EQ(secondDone, 1);
  EXPECT_NEAR(card->localPosition().y, 100.0f, kEps);
}

// Callbacks are stored apart from the tweens and their slots are reused: a running
// callback that makes many more callbacks must keep its own, and a reused slot
// must never hand an old callback to a new tween.
TEST_F(ValueTweenTest, CallbacksSurviveCallbacksMadeWhileTheyRunAndSlotsAreReused) {
  std::vector<float> seen;
  int innerDone = 0;
  tween::value(*card, 0, 1, 0.5f, [&](float v) {
    seen.push_back(v);
    for (int i = 0; i < 64; ++i)
      tween::value(*other, 0, 1, 0.0f, [](float) {}).onComplete([&] { ++innerDone; });
  });
  seconds(0.5);
  // One report for each of the 30 frames in 0.5 s.
  ASSERT_EQ(seen.size(), 30u);
  EXPECT_FLOAT_EQ(seen.back(), 1.0f);
  // Each step makes 64 tweens of zero duration that complete one frame later. After 30 steps, 29
  // batches or 1856 completions have run, and the extra frame below brings in the last 64.
  EXPECT_EQ(innerDone, 29 * 64) << "the tweens made in the last step complete in the next";
  rt->runFrames(1);
  EXPECT_EQ(innerDone, 30 * 64);

  // One tween re-issued from its own completion many times over, beside a tween
  // without callbacks: each completion runs its own callback exactly once.
  std::vector<int> order;
  // A named std::function lets the lambda call itself. It is captured by reference, so it must
  // outlive the tweens that use it, while n is captured by value because the parameter is gone
  // when the completion runs.
  std::function<void(int)> issue = [&](int n) {
    tween::moveLocal(*card, {static_cast<float>(n), 0, 0}, 0.0f).onComplete([&, n] {
      order.push_back(n);
      if (n < 40) issue(n + 1);
    });
  };
  issue(0);
  tween::scale(*other, {2, 2, 2}, 0.2f);
  // Each tween in the chain completes one frame after it was issued, so the 41 of them take 41
  // frames and 45 leaves a few spare. The 0.2 s scale beside them ends after 12.
  rt->runFrames(45);
  ASSERT_EQ(order.size(), 41u);
  for (int n = 0; n <= 40; ++n) EXPECT_EQ(order[static_cast<std::size_t>(n)], n);
  EXPECT_NEAR(other->localScale().x, 2.0f, kEps);
  EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(ValueTweenTest, CallbackMayDestroyItsTargetAndOtherTweenedObjects) {
  int laterDone = 0;
  // Made first, so its completion runs first among those due in this frame. Once it has requested
  // both destroys, the remaining completions must be withheld, although the objects are only
  // removed later.
  tween::moveLocal(*card, {10, 0, 0}, 0.5f).onComplete([&] {
    card->destroy();
    other->destroy();
  });
  tween::scale(*card, {2, 2, 2}, 0.5f).onComplete([&] { ++laterDone; });   // same frame, after the callback
  tween::value(*other, 0, 1, 0.5f, [](float) {}).onComplete([&] { ++laterDone; });
  seconds(1);
  EXPECT_EQ(laterDone, 0);
  EXPECT_EQ(tweens().count(), 0u);
  EXPECT_EQ(rt->find("Card"), nullptr);
}

TEST_F(ValueTweenTest, ZeroDurationCompletesAtTheNextStepEvenWhenFrozen) {
  rt->clock().setTimeScale(0);
  int done = 0;
  tween::moveLocal(*card, {7, 8, 9}, 0.0f).onComplete([&] { ++done; });
  // A negative duration acts like zero: the callback receives the end value 5 on the next step. It
  // writes only x and takes y and z from the card.
  tween::value(*card, 0, 5, -1.0f, [&](float v) { card->setLocalScale({v, card->localScale().y, card->localScale().z}); });
  // Even a tween of zero duration does not complete inside the call that creates it, so a caller
  // can still attach its completion.
  EXPECT_EQ(done, 0);
  rt->runFrames(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(card->localPosition(), (Vec3{7, 8, 9}));
  EXPECT_FLOAT_EQ(card->localScale().x, 5.0f);
  EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(ValueTweenTest, CancelStopsWithoutCallback) {
  auto& image = card->add<UiImage>();
  int done = 0;
  TweenRef move = tween::moveLocal(*card, {100, 0, 0}, 1.0f).onComplete([&] { ++done; });
  // This tween targets the image component, not the object, yet cancelling by object has to find
  // it as well.
  tween::fill(image, 0.0f, 1.0f).onComplete([&] { ++done; });
  tween::value(*card, 0, 1, 1.0f, [](float) {}).onComplete([&] { ++done; });
  tween::scale(*other, {3, 3, 3}, 1.0f).onComplete([&] { ++done; });
  seconds(0.5);
  move.cancel();
  EXPECT_FALSE(move.active());
  seconds(0.25);
  // Still at the value it had when cancelled, a quarter of a second earlier; the other three have
  // run on.
  EXPECT_NEAR(card->localPosition().x, 50.0f, kEps);
  tween::cancelAll(*card);  // the image's fill and the value tween go too, Other's scale stays
  seconds(1);
  // The single completion is that of Other's scale.
  EXPECT_EQ(done, 1);
  // The fill was heading from 1 to 0 over 1 s and was cancelled after 0.75 s, so it stops at 0.25
  // instead of jumping to either end.
  EXPECT_NEAR(image.fillAmount(), 0.25f, kEps);
  EXPECT_NEAR(other->localScale().x, 3.0f, kEps);
  move.ease(Ease::OutBack).delay(1).cancel();  // a dead ref is harmless
}

TEST_F(ValueTweenTest, FillAndColourOfAnImageStayInRange) {
  auto& image = card->add<UiImage>();
  image.setFillAmount(0.2f);
  image.setColor({1, 1, 1, 1});
  // At 0.75 s out-back is about 1.064, so the unclamped fill would be 0.2 + 0.8 * 1.064, about
  // 1.05.
  tween::fill(image, 1.0f, 1.0f).ease(Ease::OutBack);
  tween::color(image, {0, 0.5f, 1, 0}, 1.0f);
  seconds(0.5);
  // Halfway from white to (0, 0.5, 1, 0) each channel is the plain average, because the colour
  // tween has no easing set.
  EXPECT_NEAR(image.color().r, 0.5f, kEps);
  EXPECT_NEAR(image.color().g, 0.75f, kEps);
  EXPECT_NEAR(image.color().a, 0.5f, kEps);
  seconds(0.25);  // out-back overshoots past 1 here; the fill is held at 1
  EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
  seconds(0.25);
  EXPECT_EQ(image.color(), (Color{0, 0.5f, 1, 0}));
}

TEST_F(ValueTweenTest, ValueTweenReportsEachStepAndNeverReplacesAnother) {
  std::vector<float> a, b;
  tween::value(*card, 10, 20, 0.1f, [&](float v) { a.push_back(v); });
  tween::value(*card, 0, -1, 0.1f, [&](float v) { b.push_back(v); });
  // Twice the tweens' length, so a report after completion would push the sizes past 6.
  seconds(0.2);
  ASSERT_EQ(a.size(), 6u);
  ASSERT_EQ(b.size(), 6u);
  // Reports come after each step and the start value itself is not reported: the third of six is
  // at 3/6, which is 15 between 10 and 20.
  EXPECT_NEAR(a[2], 15.0f, kEps);
  EXPECT_FLOAT_EQ(a.back(), 20.0f);
  EXPECT_FLOAT_EQ(b.back(), -1.0f);
}

TEST(TweenInstall, IsIdempotentAndTweensWithoutItAreRefused) {
  TestRuntime rt("tween-install");
  SceneObject* card = nullptr;
  rt.load("S", [&](Scene& s, Runtime&) { card = &s.root().createChild("Card"); });
  // The log is shared beyond this test and may already hold entries, so the check is that it grew,
  // not that it has a certain size.
  const std::size_t before = log().history().size();
  TweenRef ref = tween::moveLocal(*card, {1, 0, 0}, 1.0f);
  // A refused tween still returns a handle, an inactive one, and the refusal is logged as an
  // error.
  EXPECT_FALSE(ref.active());
  ASSERT_GT(log().history().size(), before);
  EXPECT_EQ(log().history().back().kind, LogKind::Error);
  installTweens(*rt);
  Tweens* first = rt->system<Tweens>();
  installTweens(*rt);
  // The second install must keep the existing system, since replacing it would lose the tweens it
  // holds. The same runtime that refused a tween earlier then accepts one.
  EXPECT_EQ(rt->system<Tweens>(), first);
  EXPECT_TRUE(tween::moveLocal(*card, {1, 0, 0}, 1.0f).active());
}

}  // namespace
