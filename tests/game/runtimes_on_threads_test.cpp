// Two games on two threads, their steps taken in turn (one thread's step, then the
// other's), end exactly as each ends alone: nothing of one runtime (handles, log,
// the game's state record, the live level and panels) reaches the other. This is
// what lets the simulator run a player a thread in one process.
#include <gtest/gtest.h>

#include <barrier>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/device/headless_device.h"
#include "engine/log/log.h"
#include "engine/replay/state_digest.h"
#include "engine/runtime_setup.h"
#include "engine/script/script_runner.h"
#include "game/game_setup.h"
#include "game/level/dress_up.h"
#include "game/state/game_manager.h"
#include "shipped_level_fixture.h"
#include "support/scene_fixture.h"
#include "support/test_runtime.h"

namespace {

// One player's short session in the free level, step by step.
class Session {
 public:
  Session(std::uint64_t seed, const std::string& name) : seed_(seed), name_(name) {}

  static constexpr int kSteps = 6;
  void step(int k) {
    switch (k) {
      case 0: start(); break;
      case 1: load(seed_ % 2 ? "MainMenu" : "International Celebrity"), load("International Celebrity"); break;
      case 2: tap("Tab1"), tap("Dress" + std::to_string(1 + seed_ % 9)), frames(90); break;
      case 3: tap("Tab4"), tap("Shoes" + std::to_string(1 + seed_ % 7)), frames(90); break;
      case 4: tap("Tab1"), tap("Dress" + std::to_string(2 + seed_ % 8)), frames(200); break;
      case 5: finish(); break;
    }
  }
  // What the session ends with: the runtime's objects and stored data, the game's
  // state record, the live level, and how many lines its log kept.
  std::string outcome() const { return outcome_; }

 private:
  void start() {
    rt_ = shipped_level::makeShippedGameRuntime("threads-" + name_, seed_);
    runner_ = std::make_unique<engine::script::ScriptRunner>(*rt_, quiet_);
  }
  void load(const std::string& scene) {
    game::GameManager::instance().PhotoNo = static_cast<int>(seed_);  // as a profile picture chosen
    if (!rt_->loadSceneNow(scene)) throw std::runtime_error("scene did not load: " + scene);
    frames(120);
  }
  void tap(const std::string& what) { runner_->runCommand({"tap", what}); }
  void frames(int n) { rt_->runFrames(n); }
  void finish() {
    const game::DressUp* level = game::DressUp::current();
    outcome_ = engine::finalStateHash(*rt_) + " state " + game::GameManager::instance().toJson().dump() + " level " +
               (level && level->object().scene() == rt_->activeScene() ? "ours" : "not ours") + " log " +
               std::to_string(engine::log().history().size());
    runner_.reset();
    rt_->shutdown();
    rt_.reset();
  }

  std::uint64_t seed_;
  std::string name_;
  std::unique_ptr<engine::Runtime> rt_;
  std::ostringstream quiet_;
  std::unique_ptr<engine::script::ScriptRunner> runner_;
  std::string outcome_;
};

std::string alone(std::uint64_t seed) {
  Session s(seed, "alone-" + std::to_string(seed));
  std::thread([&] {
    for (int k = 0; k < Session::kSteps; ++k) s.step(k);
  }).join();
  return s.outcome();
}

TEST(RuntimesOnThreads, TwoGamesInTurnEndAsEachAlone) {
  const std::uint64_t seeds[2] = {3, 8};
  const std::string expected[2] = {alone(seeds[0]), alone(seeds[1])};
  ASSERT_NE(expected[0], expected[1]) << "the two sessions must differ for the check to see a mix-up";

  Session sessions[2] = {Session(seeds[0], "turns-a"), Session(seeds[1], "turns-b")};
  std::barrier turn(2);
  std::vector<std::string> failures(2);
  const auto run = [&](int me) {
    std::string& failure = failures[static_cast<std::size_t>(me)];
    for (int k = 0; k < Session::kSteps; ++k) {
      if (me == 1) turn.arrive_and_wait();  // the first thread's step k comes first
      try {
        if (failure.empty()) sessions[me].step(k);
      } catch (const std::exception& e) {
        failure = e.what();  // the turns go on, so the other thread is not left waiting
      }
      if (me == 0) turn.arrive_and_wait();
      turn.arrive_and_wait();  // both done with step k
    }
  };
  std::thread a(run, 0), b(run, 1);
  a.join();
  b.join();
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(failures[static_cast<std::size_t>(i)], "") << "session " << i;
    EXPECT_EQ(sessions[i].outcome(), expected[i]) << "session " << i << " on a thread beside the other";
  }
}

}  // namespace
