// A whole level simulated headless at fixed 1/60 s frames, in the shipped scenes:
//  - the challenge level from its load through the rival search, about 100 s of
//    dressing, a submission once the rival is ready, the three judged stages and the
//    winner's announcement to the result panel (about 127 s of game time);
//  - a free-mode level from its load to its rating (about 11 s).
// The runtime (systems, settings, parsed templates, loaded sprites) is made once;
// every iteration loads the scene afresh.
#include <benchmark/benchmark.h>

#include "bench/level_play.h"

namespace {

void reportFrames(benchmark::State& state, long frames) {
  state.counters["game_seconds"] = static_cast<double>(frames) / 60.0;
  state.counters["frames"] = static_cast<double>(frames);
}

void BM_ChallengeLevelToResult(benchmark::State& state) {
  auto rt = bench::makeLevelRuntime();
  long frames = 0;
  for (auto _ : state) {
    bench::LevelPlay play(*rt);
    game::DressUp& d = bench::playChallengeToSubmission(play);
    bench::playJudging(play, d);
    d.NextbtnClicked();
    play.seconds(0.5);
    if (!bench::shown(d.Congo_)) state.SkipWithError("the result panel did not open");
    frames = play.frames();
  }
  reportFrames(state, frames);
}
BENCHMARK(BM_ChallengeLevelToResult)->Unit(benchmark::kMillisecond);

void BM_FreeLevelToRating(benchmark::State& state) {
  auto rt = bench::makeLevelRuntime();
  long frames = 0;
  for (auto _ : state) {
    bench::LevelPlay play(*rt);
    game::DressUp& d = bench::playFreeToWardrobe(play);
    bench::playFreeDressingToRating(play, d);
    frames = play.frames();
  }
  reportFrames(state, frames);
}
BENCHMARK(BM_FreeLevelToRating)->Unit(benchmark::kMillisecond);

}  // namespace
