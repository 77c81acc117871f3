// The model's idle life: she breathes and sways about her feet without leaving the
// stage, holds still when zoomed in on her face or when motion is turned down, and
// blinks with lids of her own skin tone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui_image.h"
#include "game/effects/model_idle.h"
#include "support/test_runtime.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr Vec3 kFeet{0, -572, 0};
constexpr Vec3 kHead{0, 540, 0};

// Holder (as the level's MainCharacter) > Model (ModelIdle) > character > Char, Eyelids.
struct IdleModel {
  explicit IdleModel(Vec3 characterPos = {}, float characterScale = 0.95f, float motion = 1, int skinTone = 0)
      : t("model-idle") {
    for (int i = 0; i < 3; ++i) {
      skins.push_back(std::make_unique<engine::Sprite>("char/body" + std::to_string(i + 1), "", 600, 1200));
      lids.push_back(std::make_unique<engine::Sprite>("char/eyelids" + std::to_string(i + 1), "", 144, 64));
    }
    unknownSkin = std::make_unique<engine::Sprite>("char/other", "", 600, 1200);
    t.load("model-idle", [&](engine::Scene& s, engine::Runtime&) {
      SceneObject& holder = s.root().createChild("MainCharacter");
      holder.setLocalPosition({0, 300, 0});
      holder.setLocalScale({0.86f, 0.86f, 1});
      model = &holder.createChild("Model");
      character = &model->createChild("character");
      character->setLocalPosition(characterPos);
      character->setLocalScale({characterScale, characterScale, 1});
      body = &character->createChild("Char").add<engine::UiImage>();
      body->setSprite(skinTone >= 0 ? skins[static_cast<std::size_t>(skinTone)].get() : unknownSkin.get());
      eyelids = &character->createChild("Eyelids").add<engine::UiImage>();
      eyelids->setEnabled(false);
      idle = &model->add<game::ModelIdle>();
      idle->character = character;
      idle->skin = body;
      idle->eyelids = eyelids;
      for (auto& sp : skins) idle->skinSprites.push_back(sp.get());
      for (auto& sp : lids) idle->lidSprites.push_back(sp.get());
      idle->motion = motion;
    });
    t->advanceFixed();
  }
  Vec3 world(Vec3 inCharacter) const { return character->transformPoint(inCharacter); }

  testing_support::TestRuntime t;
  std::vector<std::unique_ptr<engine::Sprite>> skins, lids;
  std::unique_ptr<engine::Sprite> unknownSkin;
  SceneObject* model = nullptr;
  SceneObject* character = nullptr;
  engine::UiImage* body = nullptr;
  engine::UiImage* eyelids = nullptr;
  game::ModelIdle* idle = nullptr;
};

struct Track {
  float feetYRange = 0, feetXRange = 0, headRange = 0;
};

// Follows the feet and the head over 14 s (two sway cycles, several breaths).
Track follow(IdleModel& m) {
  Track out;
  const Vec3 feet0 = m.world(kFeet), head0 = m.world(kHead);
  for (int frame = 0; frame < 14 * 60; ++frame) {
    m.t->advanceFixed();
    const Vec3 feet = m.world(kFeet), head = m.world(kHead);
    out.feetYRange = std::max(out.feetYRange, std::fabs(feet.y - feet0.y));
    out.feetXRange = std::max(out.feetXRange, std::fabs(feet.x - feet0.x));
    out.headRange = std::max(out.headRange, (head - head0).length());
  }
  return out;
}

TEST(ModelIdle, MovesAboutHerFeetWhereverTheCharacterStands) {
  struct Case {
    const char* what;
    Vec3 characterPos;
    float characterScale;
  };
  // At rest, and lowered and smaller as the final zoom-out leaves her.
  for (const Case& c : {Case{"at rest", {0, 0, 0}, 0.95f}, Case{"zoomed out", {0, -170, 0}, 0.85f}}) {
    SCOPED_TRACE(c.what);
    IdleModel m(c.characterPos, c.characterScale);
    const Track track = follow(m);
    EXPECT_LT(track.feetYRange, 0.5f);  // the feet never leave the stage
    const float hipShift = m.idle->swayShift * c.characterScale * 0.86f;
    EXPECT_LT(track.feetXRange, hipShift + 0.5f);
    EXPECT_GT(track.headRange, 4.0f);  // and she does move
  }
}

TEST(ModelIdle, HoldsStillForMakeUpAndForReducedMotion) {
  IdleModel rest;
  const float atRest = follow(rest).headRange;
  // Zoomed in on her face (the make-up view), the face moves less on screen than
  // it does at rest, although everything is drawn 2.3 times larger.
  IdleModel zoomed({0, -856, 0}, 2.2f);
  EXPECT_LT(follow(zoomed).headRange, atRest * 0.6f);
  // Motion turned off: no breathing or sway at all.
  IdleModel still({}, 0.95f, 0);
  EXPECT_LT(follow(still).headRange, 1e-3f);
  EXPECT_EQ(still.model->localEulerAngles().z, 0);
  EXPECT_EQ(still.model->localScale().y, 1);
}

struct Blinks {
  int count = 0;
  float longestClosed = 0, longestOpen = 0;
  const engine::Sprite* lid = nullptr;
};

Blinks watchBlinks(IdleModel& m, float seconds) {
  Blinks out;
  bool closed = false;
  float run = 0;
  for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
    m.t->advanceFixed();
    const bool nowClosed = m.eyelids->enabled();
    if (nowClosed != closed) {
      (closed ? out.longestClosed : out.longestOpen) = std::max(closed ? out.longestClosed : out.longestOpen, run);
      if (nowClosed) {
        ++out.count;
        out.lid = m.eyelids->sprite();
      }
      closed = nowClosed;
      run = 0;
    }
    run += 1.0f / 60;
  }
  return out;
}

TEST(ModelIdle, BlinksEveryFewSecondsWithLidsOfHerSkin) {
  for (int tone : {0, 2}) {
    SCOPED_TRACE(tone);
    IdleModel m({}, 0.95f, 0, tone);  // blinking goes on with motion turned off
    const Blinks b = watchBlinks(m, 60);
    // 60 s with 2.2..5.5 s between blinks, some of them double.
    EXPECT_GE(b.count, 60 / 6);
    EXPECT_LE(b.count, 2 * 60 / 2);
    EXPECT_LE(b.longestClosed, m.idle->blinkLength + 2.0f / 60);
    EXPECT_GT(b.longestClosed, 0);
    EXPECT_LE(b.longestOpen, m.idle->blinkGapMax + 2.0f / 60);
    EXPECT_EQ(b.lid, m.lids[static_cast<std::size_t>(tone)].get());
  }
  // A body sprite the lids do not know: the eyes stay open rather than showing
  // another skin's lids.
  IdleModel unknown({}, 0.95f, 1, -1);
  EXPECT_EQ(watchBlinks(unknown, 20).count, 0);
}

TEST(ModelIdle, AShownAgainModelStartsOpenEyedAtRest) {
  IdleModel m;
  for (int frame = 0; frame < 20 * 60 && !m.eyelids->enabled(); ++frame) m.t->advanceFixed();
  ASSERT_TRUE(m.eyelids->enabled());  // caught mid-blink, mid-sway
  m.model->setActive(false);
  m.model->setActive(true);
  EXPECT_FALSE(m.eyelids->enabled());
  EXPECT_NEAR(m.model->localEulerAngles().z, 0, 1e-4f);
  EXPECT_NEAR(m.world(kHead).y, m.model->parent()->transformPoint({0, 540 * 0.95f, 0}).y, 1e-2f);
}

}  // namespace
