// One frame of the tween system with 2,000 running value tweens: half scale and
// half local moves, all out-back, on 1,000 objects.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"

namespace {

namespace fs = std::filesystem;

struct TweenFixture {
  fs::path dir;
  std::unique_ptr<engine::Runtime> rt;

  explicit TweenFixture(int objects) {
    std::string pattern = (fs::temp_directory_path() / "tween_bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    engine::RuntimeOptions o;
    o.dataDir = dir;
    o.logToFile = false;
    rt = std::make_unique<engine::Runtime>(o);
    rt->scenes().add("Bench", std::make_shared<engine::FunctionSceneSource>([objects](engine::Scene& s, engine::Runtime&) {
      engine::SceneObject& canvas = s.root().createChild("Canvas");
      for (int i = 0; i < objects; ++i) canvas.createChild("Card" + std::to_string(i));
    }));
    if (!rt->loadSceneNow("Bench")) throw std::runtime_error("bench scene did not load");
    engine::installTweens(*rt);
    engine::SceneObject& canvas = *rt->find("Canvas");
    for (std::size_t i = 0; i < canvas.childCount(); ++i) {
      engine::SceneObject& card = *canvas.child(i);
      const float f = static_cast<float>(i);
      // Long enough to keep running for the whole measurement.
      engine::tween::scale(card, {1.5f, 1.5f, 1}, 1e6f).ease(engine::Ease::OutBack);
      engine::tween::moveLocal(card, {f, 2 * f, 0}, 1e6f).ease(engine::Ease::OutBack);
    }
    rt->advanceFixed();  // every tween has started
  }
  ~TweenFixture() {
    rt.reset();
    fs::remove_all(dir);
  }
};

// A whole runtime frame (nearly all of it is the tween pass).
void BM_TweenFrame2000(benchmark::State& state) {
  TweenFixture fixture(1000);
  const engine::Tweens* tweens = fixture.rt->system<engine::Tweens>();
  const std::size_t running = tweens ? tweens->count() : 0;
  if (running != 2000) state.SkipWithError("expected 2000 running tweens");
  for (auto _ : state) fixture.rt->advanceFixed();
  state.counters["tweens"] = static_cast<double>(running);
}
BENCHMARK(BM_TweenFrame2000)->Unit(benchmark::kMicrosecond)->Repetitions(11)->ReportAggregatesOnly(true);

}  // namespace
