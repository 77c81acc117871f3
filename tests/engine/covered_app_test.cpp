// An app covered by the platform's full-screen view (an advert) stands still as a
// covered phone app does: updates, routines on game and real time, delayed calls,
// tweens and sounds wait, while the platform's own views run on; uncovered, all go
// on where they stood. A scene load asked for in the covering action still happens.
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/core/platform_view.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/pointer_system.h"
#include "support/test_runtime.h"
#include "ui_test_scene.h"

using namespace engine;
using testing_support::TestRuntime;

namespace {

class Watched : public Behaviour {
 public:
  int updates = 0, frames = 0, pings = 0;
  bool scaledDone = false, realDone = false;
  bool coverAndLeave = false;  // in its next update: cover the app and ask for scene "Next"
  static void describe(TypeBuilder<Watched>& t) { t.op("Ping", &Watched::ping); }
  void ping() { ++pings; }
  void update() override {
    ++updates;
    if (!coverAndLeave) return;
    coverAndLeave = false;
    runtime().setCovered(true);
    runtime().scenes().load("Next");
  }
  Routine waitScaled() {
    co_await WaitSeconds{1};
    scaledDone = true;
  }
  Routine waitReal() {
    co_await WaitRealSeconds{1};
    realDone = true;
  }
  Routine everyFrame() {
    for (;;) {
      ++frames;
      co_await NextFrame{};
    }
  }
};
DRESSUP_COMPONENT(Watched, "Test.Watched")

struct CoveredApp : ::testing::Test {
  TestRuntime rt{"covered-app"};
  Watched* game = nullptr;
  Watched* advert = nullptr;
  SceneObject* card = nullptr;

  void SetUp() override {
    installTweens(*rt);
    installAudio(*rt);
    rt->scenes().add("Next", std::make_shared<FunctionSceneSource>([](Scene&, Runtime&) {}));
    rt.load("Game", [&](Scene& s, Runtime&) {
      card = &s.root().createChild("Card");
      game = &card->add<Watched>();
      SceneObject& view = s.root().createChild("AdvertView");
      view.add<PlatformView>();
      advert = &view.createChild("Countdown").add<Watched>();
    });
    rt->advanceFixed();
    game->startRoutine(game->waitScaled());
    game->startRoutine(game->waitReal());
    game->startRoutine(game->everyFrame());
    game->invoke("Ping", 1);
    card->setLocalScale({0, 0, 0});
    tween::scale(*card, {1, 1, 1}, 1).ease(Ease::Linear);
  }
};

TEST_F(CoveredApp, TheGameStandsStillWhileCoveredAndGoesOnWhereItStood) {
  rt->runSeconds(0.5);
  const Clock& clock = rt->clock();
  const auto real = clock.realMicros(), scaled = clock.scaledMicros(), device = clock.deviceMicros();
  const int updates = game->updates, frames = game->frames, advertUpdates = advert->updates;
  const float scale = card->localScale().x;
  ASSERT_NEAR(scale, 0.5f, 0.02f);

  rt->setCovered(true);
  rt->runSeconds(2);
  EXPECT_EQ(clock.realMicros(), real);
  EXPECT_EQ(clock.scaledMicros(), scaled);
  EXPECT_EQ(clock.deviceMicros() - device, 2'000'000) << "the device's time goes on";
  EXPECT_EQ(game->updates, updates);
  EXPECT_EQ(game->frames, frames) << "next-frame routines wait too";
  EXPECT_FALSE(game->scaledDone);
  EXPECT_FALSE(game->realDone);
  EXPECT_EQ(game->pings, 0);
  EXPECT_FLOAT_EQ(card->localScale().x, scale);
  EXPECT_EQ(advert->updates - advertUpdates, 120) << "the platform's view runs on";

  rt->setCovered(false);
  rt->runSeconds(0.45);
  EXPECT_FALSE(game->scaledDone) << "half a second was left";
  EXPECT_FALSE(game->realDone);
  EXPECT_EQ(game->pings, 0);
  EXPECT_GT(game->updates, updates);
  rt->runSeconds(0.1);
  EXPECT_TRUE(game->scaledDone);
  EXPECT_TRUE(game->realDone);
  EXPECT_EQ(game->pings, 1);
  EXPECT_FLOAT_EQ(card->localScale().x, 1);
}

TEST_F(CoveredApp, ASceneAskedForInTheCoveringActionLoadsAtTheEndOfThatFrame) {
  game->coverAndLeave = true;
  rt->advanceFixed();
  EXPECT_TRUE(rt->covered());
  EXPECT_EQ(rt->activeSceneName(), "Next");
}

// While covered, a tap reaches the platform's view (the advert's close button) and
// nothing of the app, even where the view leaves the app uncovered on screen.
TEST(CoveredAppTaps, OnlyThePlatformsViewsTakeTaps) {
  TestRuntime rt{"covered-taps"};
  Watched* game = nullptr;
  Watched* close = nullptr;
  rt.load("S", [&](Scene& s, Runtime&) {
    SceneObject& gameCanvas = ui_test::makeCanvas(s.root(), "Game");
    game = &gameCanvas.add<Watched>();
    ui_test::makeButton(gameCanvas, "Play", {0, 0, 0}, {400, 400}).onClick = {
        Binding{Ref<SceneObject>(&gameCanvas), "Test.Watched", "Ping", {}}};
    SceneObject& ads = ui_test::makeCanvas(s.root(), "Ads", 100);
    ads.add<PlatformView>();
    close = &ads.add<Watched>();
    ui_test::makeButton(ads, "Close", {400, 800, 0}, {100, 100}).onClick = {
        Binding{Ref<SceneObject>(&ads), "Test.Watched", "Ping", {}}};
  });
  installUiSystems(*rt);
  rt->advanceFixed();
  rt->setCovered(true);
  ui_test::tap(*rt, {0, 0});
  ui_test::tap(*rt, {400, 800});
  EXPECT_EQ(game->pings, 0);
  EXPECT_EQ(close->pings, 1);
  rt->setCovered(false);
  ui_test::tap(*rt, {0, 0});
  EXPECT_EQ(game->pings, 1);
}

TEST_F(CoveredApp, SoundsArePausedWhileCovered) {
  auto& backend = dynamic_cast<HeadlessAudioBackend&>(rt.system<AudioSystem>().backend());
  EXPECT_FALSE(backend.paused());
  rt->setCovered(true);
  EXPECT_TRUE(backend.paused());
  rt->setCovered(false);
  EXPECT_FALSE(backend.paused());
}

}  // namespace
