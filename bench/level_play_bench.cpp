// A whole level simulated headless at fixed 1/60 s frames, in the shipped scenes:
//  - the challenge level from its load through the rival search, about 100 s of
//    dressing, a submission once the rival is ready, the three judged stages and the
//    winner's announcement to the result panel (about 127 s of game time);
//  - a free-mode level from its load to its rating (about 11 s).
// The runtime (systems, settings, parsed templates, loaded sprites) is made once;
// every iteration loads the scene afresh.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/headless_device.h"
#include "engine/log/log.h"
#include "engine/platform/data_dir.h"
#include "engine/runtime_setup.h"
#include "game/game_setup.h"
#include "game/level/dress_up.h"
#include "game/state/game_manager.h"

namespace {

std::unique_ptr<engine::Runtime> makeRuntime() {
  engine::RuntimeOptions o;
  o.dataDir = std::filesystem::temp_directory_path() / "dressup-level-bench";
  std::filesystem::create_directories(o.dataDir);
  o.contentDirs = engine::builtInContentDirs();
  o.seed = 7;
  o.logToFile = false;
  auto rt = std::make_unique<engine::Runtime>(o, std::make_unique<engine::HeadlessDevice>());
  engine::installStandardSystems(*rt);
  std::string error;
  if (!game::setUpGame(*rt, std::nullopt, error)) throw std::runtime_error(error);
  engine::log().setEcho(false);
  engine::log().setHistoryLimit(256);
  return rt;
}

class Play {
 public:
  explicit Play(engine::Runtime& rt) : rt_(rt) {}
  game::DressUp& load(const std::string& scene) {
    game::GameManager::instance() = game::GameManager{};
    if (!rt_.loadSceneNow(scene)) throw std::runtime_error("scene did not load: " + scene);
    rt_.advanceFixed();
    frames_ = 1;
    game::DressUp* d = game::DressUp::current();
    if (!d) throw std::runtime_error("no level in " + scene);
    return *d;
  }
  void seconds(double s) {
    const int n = static_cast<int>(s * 60 + 0.5);
    rt_.runFrames(n);
    frames_ += n;
  }
  void until(const std::function<bool()>& done) {
    for (int guard = 0; !done(); ++guard) {
      if (guard > 60 * 300) throw std::runtime_error("the level never got there");
      rt_.advanceFixed();
      ++frames_;
    }
  }
  long frames() const { return frames_; }

 private:
  engine::Runtime& rt_;
  long frames_ = 0;
};

void reportFrames(benchmark::State& state, long frames) {
  state.counters["game_seconds"] = static_cast<double>(frames) / 60.0;
  state.counters["frames"] = static_cast<double>(frames);
}

bool shown(const game::DressUp::ObjectRef& o) { return o.get() && o.get()->activeInHierarchy(); }

void BM_ChallengeLevelToResult(benchmark::State& state) {
  auto rt = makeRuntime();
  long frames = 0;
  for (auto _ : state) {
    Play play(*rt);
    game::DressUp& d = play.load("Multi-International Celebrity");
    play.until([&] { return shown(d.Startbtn); });
    d.DescriptionCross();
    play.seconds(0.7);
    // about 100 s of dressing, one change every 5 s
    for (int k = 0; k < 20; ++k) {
      switch (k % 4) {
        case 0: d.DressChange(k % 20 + 1); break;
        case 1: d.NecklaceChange(k % 14 + 1); break;
        case 2: d.LipsStickChange(k % 14 + 1); break;
        default: d.ShoesChange(k % 16 + 1); break;
      }
      play.seconds(5);
    }
    d.OkBtnClickCameraOn();
    d.Submitbtnclick();  // the rival is ready by now: judged at once
    play.until([&] { return shown(d.NextbtnMultiEvent) && d.TempChar.get() && d.TempChar.get()->localPosition().x > 199; });
    d.NextbtnClicked();
    play.seconds(0.5);
    if (!shown(d.Congo_)) state.SkipWithError("the result panel did not open");
    frames = play.frames();
  }
  reportFrames(state, frames);
}
BENCHMARK(BM_ChallengeLevelToResult)->Unit(benchmark::kMillisecond);

void BM_FreeLevelToRating(benchmark::State& state) {
  auto rt = makeRuntime();
  long frames = 0;
  for (auto _ : state) {
    Play play(*rt);
    game::DressUp& d = play.load("International Celebrity");
    play.until([&] { return shown(d.MainGrid); });  // the description closes by itself
    d.DressChange(3);
    play.seconds(1);
    d.NecklaceChange(2);
    play.seconds(1);
    d.SkinToneChange(2);
    play.seconds(1);
    d.LipsStickChange(4);
    play.seconds(1);
    d.OkBtnClickCameraOn();
    play.seconds(1.5);
    d.DoneBtn();
    play.until([&] { return shown(d.Congo_); });
    frames = play.frames();
  }
  reportFrames(state, frames);
}
BENCHMARK(BM_FreeLevelToRating)->Unit(benchmark::kMillisecond);

}  // namespace
