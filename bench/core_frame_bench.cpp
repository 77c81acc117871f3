// One runtime frame of a busy scene: 1,200 objects, 200 behaviours with every-frame
// work, 50 timed routines and 200 delayed calls in flight.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/headless_device.h"

namespace {

using namespace engine;

// The load of the benchmark: each one turns its object every frame, and the benchmark also starts
// delayed calls and, on some, a routine.
class Spinner : public Behaviour {
 public:
  // invoke finds the method by this text, so it must match the "Rearm" used below.
  static void describe(TypeBuilder<Spinner>& t) { t.op("Rearm", &Spinner::rearm); }
  void update() override {
    const engine::Vec3 e = object().localEulerAngles();
    // 30 per second, so a 1/60 s frame adds 0.5.
    object().setLocalEulerAngles({e.x, e.y, e.z + 30.0f * runtime().clock().deltaTime()});
  }
  // Each delayed call schedules the next, so 200 stay in flight.
  void rearm() { invoke("Rearm", 0.5f); }
  Routine pulse() {
    // Never ends by itself; the wait hands control back each round. The scale flips between 1 and
    // 1.1 once a second.
    for (;;) {
      co_await WaitSeconds{1.0f};
      object().setLocalScale(object().localScale().x > 1.0f ? Vec3{1, 1, 1} : Vec3{1.1f, 1.1f, 1});
    }
  }
};
DRESSUP_COMPONENT(Spinner, "Bench.Spinner")

void BM_RuntimeFrame(benchmark::State& state) {
  RuntimeOptions o;
  o.dataDir = std::filesystem::temp_directory_path() / "dressup-bench-core";
  o.logToFile = false;
  Runtime rt(o, std::make_unique<HeadlessDevice>());
  rt.scenes().add("Bench", std::make_shared<FunctionSceneSource>([](Scene& s, Runtime&) {
    int spinners = 0;
    for (int g = 0; g < 40; ++g) {
      SceneObject& group = s.root().createChild("Group" + std::to_string(g));
      for (int i = 0; i < 29; ++i) {  // 40 * 30 = 1,200 objects
        SceneObject& item = group.createChild("Item" + std::to_string(i));
        // i = 0, 6, 12, 18 and 24 match, five per group, so 40 groups give exactly 200. The groups
        // count as objects too: 40 + 40 * 29 = 1,200.
        if (i % 6 == 0 && spinners < 200) {
          item.add<Spinner>();
          ++spinners;
        }
      }
    }
  }));
  rt.loadSceneNow("Bench");
  // Runs the first frame after loading outside the timed loop.
  rt.advanceFixed();
  int routines = 0, calls = 0;
  forEachInTree(rt.activeScene()->root(), [&](SceneObject& obj) {
    if (auto* sp = obj.get<Spinner>()) {
      if (routines < 50) {
        sp->startRoutine(sp->pulse());
        ++routines;
      }
      // Delays run from 0 to 0.49 s, four objects sharing each, so the calls fall due over many
      // frames and not all in one.
      sp->invoke("Rearm", 0.01f * static_cast<float>(calls % 50));
      ++calls;
    }
  });
  for (auto _ : state) rt.advanceFixed();
  // Read after the timed loop, to show that the intended load was still in flight.
  state.counters["routines"] = static_cast<double>(rt.routines().count());
  state.counters["delayed_calls"] = static_cast<double>(rt.invoker().count());
}
BENCHMARK(BM_RuntimeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
