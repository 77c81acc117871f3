// The star bar: taps and the flying star light the slots one by one; the sixth
// fills the bar; the shared count can be emptied in the middle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/resources/resources.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/ui_image.h"
#include "game/locking/star_bar.h"
#include "support/test_runtime.h"

namespace {

using engine::SceneObject;
using game::star_gotopos;

// Builds six stars, six slots and the submit button in code, then taps stars and runs the clock to
// watch the slots light. The stars share one static counter, which is -1 while no slot is lit and
// otherwise holds the index of the last one lit. A tap sends a star towards the bar, and only its
// arrival, about half a second later, lights the next slot. Tests therefore have to let time pass
// between a tap and its check.
class StarBarTest : public ::testing::Test {
 protected:
  StarBarTest() : t_("star-bar") {
    engine::installTweens(*t_);
    audio_ = &engine::installAudio(*t_);
    t_.load("Stars", [this](engine::Scene& s, engine::Runtime&) { build(s); });
    // The counter is static and keeps its value from the test before, so it is set back here,
    // ahead of the first frame.
    star_gotopos::counter = -1;
    t_->advanceFixed();
  }

  void build(engine::Scene& s) {
    SceneObject& root = s.root();
    SceneObject& bar = root.createChild("Bar");
    bar.setLocalPosition({0, 600, 0});
    std::vector<engine::Ref<SceneObject>> slotRefs;
    for (int i = 0; i < 6; ++i) {
      SceneObject& slot = root.createChild("Slot" + std::to_string(i));
      // Scale 0 is an unlit slot; lit() asks for a scale of exactly 1.
      slot.setLocalScale({0, 0, 0});
      slots_.push_back(&slot);
      slotRefs.emplace_back(&slot);
    }
    SceneObject& effect = root.createChild("Effect");
    effect.setActive(false);
    effect.add<engine::ParticleSystem>();
    for (int i = 0; i < 6; ++i) {
      SceneObject& holder = root.createChild("Pos" + std::to_string(i));
      SceneObject& star = root.createChild("Star" + std::to_string(i));
      star.setTag("stars");
      // Spaces the stars 100 apart around the middle, from -250 to 250.
      star.setLocalPosition({static_cast<float>(i * 100 - 250), 0, 0});
      star.add<engine::Button>();
      star_gotopos& g = star.add<star_gotopos>();
      g.posx = &bar;
      g.pos = &holder;
      g.stars = slotRefs;
      g.effect = &effect;
      stars_.push_back(&g);
    }
    starBar_ = &root.createChild("star_bar");
    starBar_->add<engine::Button>();
    for (auto [name, sound] : {std::pair{"star_press", &press_}, {"star_submit", &submit_}}) {
      engine::AudioSource& source = root.createChild(name).add<engine::AudioSource>();
      source.playOnAwake = false;
      source.clip = sound;
    }
  }

  bool lit(int slot) const { return slots_[static_cast<std::size_t>(slot)]->localScale().x == 1; }
  int litCount() const {
    int n = 0;
    for (int i = 0; i < 6; ++i) n += lit(i);
    return n;
  }
  std::size_t played(const std::string& sound) const {
    std::size_t n = 0;
    for (const auto& r : audio_->played()) n += r.sound == sound;
    return n;
  }
  bool buttonOn(SceneObject& o) const {
    const engine::Button* b = o.get<engine::Button>();
    return b && b->enabled();
  }

  // Declared before the runtime and so destroyed after it, because the audio sources in the scene
  // keep pointers to these sounds.
  engine::Sound press_{"sfx/press", ""}, submit_{"sfx/submit", ""};
  testing_support::TestRuntime t_;
  engine::AudioSystem* audio_ = nullptr;
  std::vector<SceneObject*> slots_;
  std::vector<star_gotopos*> stars_;
  SceneObject* starBar_ = nullptr;
};

TEST_F(StarBarTest, SixTapsFillTheBar) {
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    stars_[static_cast<std::size_t>(i)]->star_press();
    EXPECT_EQ(stars_[static_cast<std::size_t>(i)]->object().localScale().x, 0);
    // Looks at a different star from the tapped one: 5 - i never equals i for a whole i.
    EXPECT_FALSE(buttonOn(stars_[5 - static_cast<std::size_t>(i)]->object())) << "every star waits for the flight";
    // The two runs, 0.45 s and then 0.1 s, bracket the arrival: the slot must still be dark at the
    // first check and lit at the second.
    t_->runSeconds(0.45);
    EXPECT_EQ(litCount(), i) << "not before the star arrives";
    t_->runSeconds(0.1);
    EXPECT_EQ(litCount(), i + 1);
    EXPECT_TRUE(lit(i));
  }
  EXPECT_EQ(played("sfx/press"), 6u);
  // The press sound plays for every tap, the submit sound once, for the full bar.
  EXPECT_EQ(played("sfx/submit"), 1u);
  EXPECT_FALSE(buttonOn(*starBar_));
  // Filling the bar empties the count, so the next star would begin at the first slot again.
  EXPECT_EQ(star_gotopos::counter, -1);
  EXPECT_TRUE(buttonOn(stars_[0]->object())) << "the buttons come back after the arrival, for a new bar";
}

TEST_F(StarBarTest, EmptyingTheCountStartsAgainAtTheFirstSlot) {
  stars_[0]->star_press();
  t_->runSeconds(0.6);
  stars_[1]->star_press();
  t_->runSeconds(0.6);
  ASSERT_TRUE(lit(1));
  stars_[2]->counterzero();
  // Darkened by hand; otherwise slot 0 would still be lit from the first tap and the check below
  // would pass without a new arrival.
  slots_[0]->setLocalScale({0, 0, 0});
  stars_[2]->star_press();
  t_->runSeconds(0.6);
  EXPECT_TRUE(lit(0));
  EXPECT_EQ(star_gotopos::counter, 0);
}

TEST_F(StarBarTest, TheFlyingStarCountsAndIsSentOffAgain) {
  star_gotopos& flyer = *stars_[3];
  // Retagged after the scene is built, so it no longer counts among the "stars".
  flyer.object().setTag("flying_star");
  flyer.flyingstar_press();
  // Set while the star is in flight and cleared on arrival.
  EXPECT_TRUE(flyer.chk);
  EXPECT_TRUE(buttonOn(stars_[0]->object())) << "a flying-star tap switches nothing off";
  t_->runSeconds(0.55);
  EXPECT_TRUE(lit(0));
  EXPECT_FALSE(flyer.chk);
  EXPECT_FLOAT_EQ(flyer.object().localPosition().x, -1624);
  EXPECT_FLOAT_EQ(flyer.object().localScale().x, 1.4f);
  // The star now waits off to the side, enlarged, with the call for its next turn still pending.
  EXPECT_TRUE(flyer.isInvoking("w8fornewstar"));
}

}  // namespace
