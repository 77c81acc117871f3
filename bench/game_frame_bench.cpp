// One frame of the shipped levels, timed frame by frame over a stretch of play:
//  - BM_FreeLevelFrame: "International Celebrity" from the wardrobe (its description
//    closed) through four changes, OK and Done to the congratulation panel;
//  - BM_ChallengeJudgingFrame: "Multi-International Celebrity" from the submission
//    through the three judged stages and the announcement to the result button.
// Arg window=0: headless, a frame is the update and the draw list collected (what a
// window does before drawing). window=1: also drawn by the window's drawer and
// presented, in a real window (under Xvfb that is the software drawer writing the
// window's own pixels, as the game's window draws there), with events pumped; frames
// run back to back (fixed 1/60 s steps, no pacing), and the scene's images are
// decoded while it loads, as the window's runtime does. Without a display the
// windowed cases are skipped. The way to the stretch is played too but not timed (the
// last second of it drawn, so the drawer holds the level's pixels); the benchmark's
// time is the stretch's, and the counters give the frame's median, 99th percentile
// (nearest rank), mean and longest, the update's median and the draw commands of a
// frame (mean over the stretch).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>
#include <vector>

#include "bench/level_play.h"
#include "engine/ui/draw_list_collector.h"

#ifdef DRESSUP_HAVE_WINDOW
#include <SDL.h>

#include "engine/platform/sdl/sdl_window.h"
#include "engine/platform/sdl/window_drawer.h"
#include "engine/ui/sprite_texture_source.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

double microsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

double nearestRank(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size())));
  return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

// The frames of one benchmark: collected and, with a window, drawn and presented.
class FrameRunner {
 public:
  FrameRunner(engine::Runtime& rt, bool windowed, std::string& error) : rt_(rt) {
    if (!windowed) return;
#ifdef DRESSUP_HAVE_WINDOW
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    window_ = engine::SdlWindow::open(engine::WindowOptions{}, error);
    if (window_) drawer_ = engine::makeWindowDrawer(*window_, textures_);
#else
    error = "built without the window front-end";
#endif
  }
  bool ok(bool windowed) const {
#ifdef DRESSUP_HAVE_WINDOW
    return !windowed || drawer_ != nullptr;
#else
    return !windowed;
#endif
  }
  std::string label() const {
#ifdef DRESSUP_HAVE_WINDOW
    if (window_) {
      int w = 0, h = 0;
      window_->drawableSize(w, h);
      return window_->rendererName() + " " + std::to_string(w) + "x" + std::to_string(h);
    }
#endif
    return "headless";
  }

  // One frame; `drawn` false runs the update only (the untimed way to the stretch).
  void frame(bool drawn) {
#ifdef DRESSUP_HAVE_WINDOW
    if (window_) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
    }
#endif
    const auto start = Clock::now();
    rt_.advanceFixed();
    const auto updated = Clock::now();
    if (drawn) {
      const engine::DrawList& list = collector_.collect(rt_);
      if (timing_) commands_ += static_cast<double>(list.commands().size());
#ifdef DRESSUP_HAVE_WINDOW
      if (drawer_) {
        drawer_->draw(list);
        window_->present();
      }
#endif
    }
    if (timing_) {
      update_.push_back(microsBetween(start, updated));
      frame_.push_back(microsBetween(start, Clock::now()));
    }
  }
  void startTiming() {
    timing_ = true;
    commands_ = 0;
    update_.clear();
    frame_.clear();
  }
  void stopTiming() { timing_ = false; }
  double stretchSeconds() const { return std::accumulate(frame_.begin(), frame_.end(), 0.0) / 1e6; }
  const std::vector<double>& frames() const { return frame_; }
  const std::vector<double>& updates() const { return update_; }
  double commandsPerFrame() const { return frame_.empty() ? 0 : commands_ / static_cast<double>(frame_.size()); }

 private:
  engine::Runtime& rt_;
  engine::DrawListCollector collector_;  // as the game's loop keeps it, updated frame after frame
  bool timing_ = false;
  double commands_ = 0;
  std::vector<double> update_, frame_;
#ifdef DRESSUP_HAVE_WINDOW
  std::unique_ptr<engine::SdlWindow> window_;
  engine::SpriteTextureSource textures_;
  std::unique_ptr<engine::WindowDrawer> drawer_;
#endif
};

// Plays `lead` untimed (its last second drawn), then times every frame of `stretch`.
template <class Lead, class Stretch>
void measureStretch(benchmark::State& state, Lead lead, Stretch stretch) {
  const bool windowed = state.range(0) == 1;
  auto rt = bench::makeLevelRuntime(windowed);
  std::string error;
  FrameRunner runner(*rt, windowed, error);
  if (!runner.ok(windowed)) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  std::vector<double> frames, updates;
  double commands = 0;
  for (auto _ : state) {
    bench::LevelPlay play(*rt);
    play.setFrame([&] { runner.frame(false); });
    game::DressUp& d = lead(play);
    play.setFrame([&] { runner.frame(true); });
    play.seconds(1);
    runner.startTiming();
    stretch(play, d);
    runner.stopTiming();
    state.SetIterationTime(runner.stretchSeconds());
    frames.insert(frames.end(), runner.frames().begin(), runner.frames().end());
    updates.insert(updates.end(), runner.updates().begin(), runner.updates().end());
    commands = runner.commandsPerFrame();
  }
  state.counters["frames"] = static_cast<double>(frames.size()) / static_cast<double>(state.iterations());
  state.counters["frame_med_us"] = nearestRank(frames, 0.5);
  state.counters["frame_p99_us"] = nearestRank(frames, 0.99);
  state.counters["frame_mean_us"] =
      frames.empty() ? 0 : std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size());
  state.counters["frame_max_us"] = nearestRank(frames, 1.0);
  state.counters["update_med_us"] = nearestRank(updates, 0.5);
  state.counters["draw_commands"] = commands;
  state.SetLabel(runner.label());
}

void BM_FreeLevelFrame(benchmark::State& state) {
  measureStretch(state, [](bench::LevelPlay& play) -> game::DressUp& { return bench::playFreeToWardrobe(play); },
                 [](bench::LevelPlay& play, game::DressUp& d) { bench::playFreeDressingToRating(play, d); });
}
BENCHMARK(BM_FreeLevelFrame)->ArgName("window")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ChallengeJudgingFrame(benchmark::State& state) {
  measureStretch(state, [](bench::LevelPlay& play) -> game::DressUp& { return bench::playChallengeToSubmission(play); },
                 [](bench::LevelPlay& play, game::DressUp& d) { bench::playJudging(play, d); });
}
BENCHMARK(BM_ChallengeJudgingFrame)->ArgName("window")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
