#pragma once
// The game's own level scenes, loaded as the game loads them (generated art, the
// scene files, every system and game service), for tests of the whole level: the
// rival, the clocks, the judging, the results and the panels.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/headless_device.h"
#include "engine/log/log.h"
#include "engine/runtime_setup.h"
#include "engine/ui/text.h"
#include "game/game_setup.h"
#include "game/level/dress_up.h"
#include "game/state/game_manager.h"
#include "support/scene_fixture.h"
#include "support/test_runtime.h"

namespace shipped_level {

inline constexpr const char* kFree = "International Celebrity";
inline constexpr const char* kMulti = "Multi-International Celebrity";
inline constexpr int kFramesPerSecond = 60;

// A headless runtime over the shipped content with the game set up on it, its log
// kept quiet: what every test that plays the shipped scenes starts from.
inline std::unique_ptr<engine::Runtime> makeShippedGameRuntime(const std::string& dataName, std::uint64_t seed) {
  engine::RuntimeOptions o;
  o.dataDir = testing_support::freshDataDir(dataName);
  o.contentDirs = testing_support::shippedContentDirs();
  o.seed = seed;
  o.logToFile = false;
  auto rt = std::make_unique<engine::Runtime>(o, std::make_unique<engine::HeadlessDevice>());
  engine::installStandardSystems(*rt);
  std::string error;
  if (!game::setUpGame(*rt, std::nullopt, error)) throw std::runtime_error(error);
  engine::log().setEcho(false);
  return rt;
}

class ShippedLevelTest : public ::testing::Test {
 protected:
  void SetUp() override { makeRuntime(1); }

  void makeRuntime(std::uint64_t seed) {
    rt_.reset();
    game::GameManager::instance() = game::GameManager{};
    rt_ = makeShippedGameRuntime("shipped-level-" + std::to_string(seed), seed);
  }

  // Loads the scene and runs its first frame, in which the level starts.
  game::DressUp& load(const std::string& scene) {
    if (!rt_->loadSceneNow(scene)) throw std::runtime_error("scene did not load: " + scene);
    engine::log().clearHistory();
    rt_->advanceFixed();
    return level();
  }
  game::DressUp& level() {
    game::DressUp* d = game::DressUp::current();
    if (!d) throw std::runtime_error("no level is running");
    return *d;
  }
  engine::Runtime& rt() { return *rt_; }
  void frames(int n) { rt_->runFrames(n); }
  void seconds(double s) { rt_->runFrames(static_cast<int>(s * kFramesPerSecond + 0.5)); }
  // Runs frames until `done` holds (checked after each frame); the number of frames run.
  int runUntil(const std::function<bool()>& done, int maxFrames = 200 * kFramesPerSecond) {
    for (int n = 1; n <= maxFrames; ++n) {
      rt_->advanceFixed();
      if (done()) return n;
    }
    throw std::runtime_error("the awaited moment never came");
  }

  engine::SceneObject& object(const std::string& path) {
    engine::SceneObject* o = rt_->find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
  static bool shown(const game::DressUp::ObjectRef& o) { return o.get() && o.get()->activeInHierarchy(); }
  static std::string text(const game::DressUp::TextRef& t) { return t.get() ? t.get()->text() : std::string("<none>"); }
  static bool logged(const std::string& line) {
    for (const auto& m : engine::log().history())
      if (m.text.find(line) != std::string::npos) return true;
    return false;
  }
  int pref(std::string_view key) { return rt_->prefs().getInt(key); }

  // A challenge level whose clocks have just started: the description is closed at
  // once and the clocks start when its closing ends. Returns the frames it took.
  int startClocks() {
    game::DressUp& d = load(kMulti);
    d.DescriptionCross();
    return runUntil([&] { return d.oppotime > 0; });
  }

  std::unique_ptr<engine::Runtime> rt_;
};

}  // namespace shipped_level
