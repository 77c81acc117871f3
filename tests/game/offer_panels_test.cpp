// Pop-ups that pause play through the time scale, and the notices that close
// themselves or slide in.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "game/locking/popup_pause.h"
#include "game/locking/reward_notice.h"
#include "support/test_runtime.h"

namespace {

using engine::SceneObject;

// Builds every panel closed in one scene. The tests open and close them with setActive and read
// the effect from the runtime's clock, whose time scale all the panels share.
class OfferPanelsTest : public ::testing::Test {
 protected:
  OfferPanelsTest() : t_("offer-panels") {
    engine::installTweens(*t_);
    t_.load("Offers", [this](engine::Scene& s, engine::Runtime&) {
      open_ = &panel(s, "Offer").add<game::popupopen>().object();
      dressItems_ = &panel(s, game::kDressItemUnlockPanel).add<game::popupopen>().object();
      unlock_ = &panel(s, "Unlock").add<game::UnlockPanelOpen>().object();
      free_ = &panel(s, "Free").add<game::popupfree>().object();
      notice_ = &panel(s, "Notice").add<game::PanelReward>().object();
      achievement_ = &panel(s, "Achievement");
      content_ = &achievement_->createChild("Content");
      achievement_->add<game::PanelOnAchiv>().Content = content_;
    });
    // Runs one frame while every panel is still closed, so the scene has started before a test
    // opens one.
    t_->advanceFixed();
  }
  // The object is made inactive before the caller adds a component, so nothing that depends on
  // being enabled happens until a test opens the panel.
  static SceneObject& panel(engine::Scene& s, const std::string& name) {
    SceneObject& o = s.root().createChild(name);
    o.setActive(false);
    return o;
  }
  float timeScale() { return t_->clock().timeScale(); }

  testing_support::TestRuntime t_;
  SceneObject *open_ = nullptr, *dressItems_ = nullptr, *unlock_ = nullptr, *free_ = nullptr, *notice_ = nullptr,
              *achievement_ = nullptr, *content_ = nullptr;
};

TEST_F(OfferPanelsTest, OpeningPausesOnlyThePopUpsThatPauseOnOpening) {
  struct Case {
    SceneObject* panel;
    float afterOpening;
    float afterTimeStop;
  };
  // Only the first pop-up pause as soon as it opens. The next two wait for TimeStop, and the last
  // leaves the time scale at 1 throughout.
  const Case cases[] = {{open_, 0, 0}, {dressItems_, 1, 0}, {unlock_, 1, 0}, {free_, 1, 1}};
  for (const Case& c : cases) {
    SceneObject& p = *c.panel;
    SCOPED_TRACE(p.name());
    // The clock is shared by all cases, so each one begins from normal speed.
    t_->clock().setTimeScale(1);
    p.setActive(true);
    EXPECT_EQ(timeScale(), c.afterOpening);
    // The panels carry different component types, so the method is called by name on every
    // component instead of through a typed pointer.
    for (std::size_t i = 0; i < p.componentCount(); ++i) p.component(i)->call("TimeStop");
    EXPECT_EQ(timeScale(), c.afterTimeStop);
    p.setActive(false);
    EXPECT_EQ(timeScale(), p.name() == "Free" ? c.afterTimeStop : 1.0f) << "closing resumes";
  }
}

// The time scale is a single value, not a count of open pop-ups, so whichever panel writes last
// decides whether play runs.
TEST_F(OfferPanelsTest, TheLastWriterWins) {
  open_->setActive(true);
  unlock_->setActive(true);
  unlock_->get<game::UnlockPanelOpen>()->TimeStop();
  unlock_->setActive(false);
  EXPECT_EQ(timeScale(), 1) << "the other pop-up is still open, but closing one resumes";
  open_->get<game::popupopen>()->TimeStop();
  // DisablePop resumes play but does not close the panel, which is why activeSelf is still true
  // below.
  open_->get<game::popupopen>()->DisablePop();
  EXPECT_EQ(timeScale(), 1);
  EXPECT_TRUE(open_->activeSelf());
}

TEST_F(OfferPanelsTest, TheRewardNoticeClosesItselfOnScaledTime) {
  notice_->setActive(true);
  t_->runSeconds(1.4);
  EXPECT_TRUE(notice_->activeSelf());
  // The notice is up at 1.4 s and gone by 1.55 s, so the two checks bracket its closing time.
  t_->runSeconds(0.15);
  EXPECT_FALSE(notice_->activeSelf());

  notice_->setActive(true);
  t_->clock().setTimeScale(0);
  // Three seconds is about twice the notice's lifetime. With the time scale at 0 none of it
  // counts, so the notice needs its full wait after play resumes.
  t_->runSeconds(3);
  EXPECT_TRUE(notice_->activeSelf()) << "a paused game keeps it up";
  t_->clock().setTimeScale(1);
  t_->runSeconds(1.6);
  EXPECT_FALSE(notice_->activeSelf());
}

TEST_F(OfferPanelsTest, TheAchievementSlidesDownEachTimeItOpens) {
  achievement_->setActive(true);
  EXPECT_FLOAT_EQ(content_->localPosition().y, 915);
  t_->runSeconds(0.5);
  // Halfway through a one second slide at even speed: 915 - 899.1 / 2 is about 465.45.
  EXPECT_NEAR(content_->localPosition().y, 915 + (15.90007f - 915) * 0.5f, 1.0f);
  EXPECT_FLOAT_EQ(content_->localPosition().x, 299.4f);

  t_->clock().setTimeScale(0);
  // The position is saved in mid-slide, because a finished slide would stand still whether or not
  // time was paused.
  const float paused = content_->localPosition().y;
  t_->runSeconds(1);
  EXPECT_FLOAT_EQ(content_->localPosition().y, paused);
  t_->clock().setTimeScale(1);

  achievement_->setActive(false);
  // Closing during the slide must not leave the old position behind. The full second then has to
  // run again from 915.
  achievement_->setActive(true);
  EXPECT_FLOAT_EQ(content_->localPosition().y, 915) << "re-opening starts again from the top";
  t_->runSeconds(1.05);
  EXPECT_NEAR(content_->localPosition().y, 15.90007f, 1e-3f);
}

}  // namespace
