// What recording a session costs a headless frame of the free level
// ("International Celebrity", the wardrobe open; taps:1 adds a tap every half
// second, so the recorder has input to write, taps:0 leaves the frames idle):
//  - BM_FreeLevelFrameRecorded/recorded:0|1/taps:0|1: the whole frame without and
//    with the session recorder attached;
//  - BM_RecorderPerFrame/taps:0|1: only the recorder's own work on a frame it is
//    told of (its two hooks called directly, the lines it writes), on the same level;
//    the runtime no longer tells it of frames without news (idle ones);
//  - BM_BareFrameRecorded/recorded:0|1/taps:0|1: frames of a runtime with the
//    standard systems and no scene objects, without and with the recorder: a frame
//    of a few tens of nanoseconds, so the difference is what recording adds to a
//    frame as the runtime runs it (the checks that leave idle frames out included),
//    which the noise of two whole-frame runs of the level would hide.
// The 10-minute replay is measured with the game itself (bench/README.md).
#include <benchmark/benchmark.h>

#include "bench/level_play.h"
#include "engine/replay/recording_device.h"
#include "engine/replay/session_recorder.h"
#include "engine/runtime_setup.h"

namespace {

struct RecordedLevel {
  explicit RecordedLevel(bool recorded) {
    rt = bench::makeLevelRuntime();
    if (recorded) {
      recorder = std::make_unique<engine::SessionRecorder>(std::filesystem::temp_directory_path() /
                                                           "dressup-replay-bench.replay");
      recorder->attach(*rt);
      recorder->begin(engine::ReplayHeader{});
    }
    play = std::make_unique<bench::LevelPlay>(*rt);
    bench::playFreeToWardrobe(*play);
  }
  void frame(long n, bool taps) {
    if (taps && n % 30 == 0) rt->input().queuePointer({engine::PointerPhase::Down, {-400, -700}, 0});
    if (taps && n % 30 == 1) rt->input().queuePointer({engine::PointerPhase::Up, {-400, -700}, 0});
    rt->advanceFixed();
  }
  std::unique_ptr<engine::Runtime> rt;
  std::unique_ptr<engine::SessionRecorder> recorder;
  std::unique_ptr<bench::LevelPlay> play;
};

void BM_FreeLevelFrameRecorded(benchmark::State& state) {
  RecordedLevel level(state.range(0) != 0);
  const bool taps = state.range(1) != 0;
  long n = 0;
  for (auto _ : state) level.frame(n++, taps);
  state.counters["ns_per_frame"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate |
                                                                                    benchmark::Counter::kInvert);
  if (level.recorder) level.recorder->finish(*level.rt);
}
BENCHMARK(BM_FreeLevelFrameRecorded)->ArgNames({"recorded", "taps"})->ArgsProduct({{0, 1}, {0, 1}})->MinTime(2.0);

void BM_RecorderPerFrame(benchmark::State& state) {
  RecordedLevel level(false);
  engine::SessionRecorder recorder(std::filesystem::temp_directory_path() / "dressup-replay-bench-hooks.replay");
  recorder.begin(engine::ReplayHeader{});
  const bool taps = state.range(0) != 0;
  long n = 0;
  for (auto _ : state) {
    const bool tap = taps && n % 30 == 0;
    if (tap) level.rt->input().queuePointer({engine::PointerPhase::Down, {-400, -700}, 0});
    recorder.beforeFrame(*level.rt, level.rt->clock().nextFixedStepMicros());
    recorder.afterFrame(*level.rt);
    if (tap) level.rt->input().beginFrame();  // the queued tap is taken, as a frame would
    ++n;
  }
}
BENCHMARK(BM_RecorderPerFrame)->ArgName("taps")->Arg(0)->Arg(1);

void BM_BareFrameRecorded(benchmark::State& state) {
  engine::RuntimeOptions o;
  o.dataDir = std::filesystem::temp_directory_path() / "dressup-bare-frame-bench";
  o.logToFile = false;
  engine::Runtime rt(o);
  engine::installStandardSystems(rt);
  std::unique_ptr<engine::SessionRecorder> recorder;
  if (state.range(0) != 0) {
    recorder = std::make_unique<engine::SessionRecorder>(std::filesystem::temp_directory_path() /
                                                         "dressup-replay-bench-bare.replay");
    recorder->attach(rt);
    recorder->begin(engine::ReplayHeader{});
  }
  const bool taps = state.range(1) != 0;
  long n = 0;
  for (auto _ : state) {
    if (taps && n % 30 == 0) rt.input().queuePointer({engine::PointerPhase::Down, {-400, -700}, 0});
    if (taps && n % 30 == 1) rt.input().queuePointer({engine::PointerPhase::Up, {-400, -700}, 0});
    rt.advanceFixed();
    ++n;
  }
  if (recorder) recorder->finish(rt);
}
BENCHMARK(BM_BareFrameRecorded)->ArgNames({"recorded", "taps"})->ArgsProduct({{0, 1}, {0, 1}});

}  // namespace
