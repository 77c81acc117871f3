// Players run on threads, as many at once as --threads says, each worker taking
// the next player in turn and playing it on a new thread: a player has the game's single-threaded runtime to itself
// (the engine's and the game's per-thread state: handles, log, game state, live
// behaviours), and nothing of one player reaches another. Results are kept by
// player number, so the report is the same for any number of threads, shards or
// machines.
#include "app/simulate/simulate_app.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <optional>
#include <thread>

#include "app/simulate/sim_report.h"

namespace dressup {
namespace {

namespace fs = std::filesystem;
using namespace simulate;

std::uint64_t playerSeed(std::uint64_t seed, int index) {
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(index + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return (z ^ (z >> 31)) | 1u;
}

void showProgress(int done, int total, double seconds) {
  if (!isatty(2)) return;
  const int width = 30, filled = total > 0 ? done * width / total : width;
  std::fprintf(stderr, "\r[%s%s] %d/%d players, %.0f s", std::string(static_cast<std::size_t>(filled), '#').c_str(),
               std::string(static_cast<std::size_t>(width - filled), '.').c_str(), done, total, seconds);
  std::fflush(stderr);
}

fs::path outDirOf(const CommandLine& cl) { return cl.out ? *cl.out : fs::path("simulation-" + cl.policy); }

// The cores this process may run on (taskset, cgroups), else every core there is.
int availableCores() {
#ifndef __EMSCRIPTEN__
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
#endif
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

std::vector<std::optional<PlayerResult>> playPlayers(const std::vector<PlayerSpec>& specs, int threads,
                                                     const std::string& scratch, std::vector<std::string>& errors,
                                                     const std::function<void(int done)>& progress) {
  std::vector<std::optional<PlayerResult>> results(specs.size());
  std::vector<std::string> failures(specs.size());
  std::atomic<std::size_t> next{0};
  std::atomic<int> done{0};
  std::mutex doneMutex;  // with playerDone: the progress bar wakes as each player ends
  std::condition_variable playerDone;
  const auto play = [&](std::size_t i) {
    try {
      results[i] = playPlayer(specs[i], scratch);
    } catch (const std::exception& e) {
      failures[i] = "player " + std::to_string(specs[i].index) + ": " + e.what();
    }
  };
  // Each player on a thread of its own, so it starts from fresh per-thread state
  // (the game's state record, the log) whatever ran before it on this worker.
  const auto work = [&] {
    for (std::size_t i = next++; i < specs.size(); i = next++) {
#ifdef __EMSCRIPTEN__
      play(i);  // the browser build has no threads: one player after the other
#else
      std::thread(play, i).join();
#endif
      {
        std::lock_guard lock(doneMutex);
        ++done;
      }
      playerDone.notify_one();
    }
  };
#ifdef __EMSCRIPTEN__
  (void)threads;
  work();
  if (progress) progress(done.load());
#else
  std::vector<std::thread> workers;
  const int count = std::clamp(threads, 1, static_cast<int>(std::max<std::size_t>(1, specs.size())));
  for (int t = 0; t < count; ++t) workers.emplace_back(work);
  for (int shown = -1; progress && shown < static_cast<int>(specs.size());) {
    std::unique_lock lock(doneMutex);
    playerDone.wait_for(lock, std::chrono::milliseconds(500), [&] { return done.load() != shown; });
    lock.unlock();
    if (const int now = done.load(); now != shown) progress(shown = now);
  }
  for (std::thread& t : workers) t.join();
#endif
  for (std::string& f : failures)
    if (!f.empty()) errors.push_back(std::move(f));
  return results;
}

int runSimulation(const CommandLine& cl) {
  Policy policy;
  if (!parsePolicy(cl.policy, policy)) {
    std::cerr << "dressup: --policy takes casual, grinder, ad-averse, collector or fixed\n";
    return 2;
  }
  const int total = *cl.simulate;
  const int first = static_cast<int>(static_cast<long>(total) * (cl.shardK - 1) / cl.shardN);
  const int last = static_cast<int>(static_cast<long>(total) * cl.shardK / cl.shardN);
  const int threads = cl.threads > 0 ? cl.threads : availableCores();
  const std::uint64_t seed = cl.seed != 0 ? cl.seed : 1;
  const fs::path out = outDirOf(cl);
  const fs::path scratch = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") / ("dressup-sim-" + std::to_string(getpid()))
                                                        : fs::temp_directory_path() / ("dressup-sim-" + std::to_string(getpid()));
  std::cout << "simulating players " << first << " to " << last - 1 << " of " << total << " (" << cl.policy << ", "
            << cl.hours << " h each, seed " << seed << ") on " << threads << " threads" << std::endl;
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };

  std::vector<PlayerSpec> specs;
  for (int index = first; index < last; ++index)
    specs.push_back({index, playerSeed(seed, index), policy, cl.hours, cl.simulationStep});
  std::vector<std::string> errors;
  const auto results = playPlayers(specs, threads, scratch.string(), errors,
                                   [&](int done) { showProgress(done, last - first, elapsed()); });
  if (isatty(2)) std::fprintf(stderr, "\n");
  std::error_code ec;
  fs::remove_all(scratch, ec);
  if (!errors.empty()) {
    for (const std::string& e : errors) std::cerr << "dressup: " << e << "\n";
    std::cerr << "dressup: " << errors.size() << " players failed\n";
    return 1;
  }
  std::vector<PlayerResult> players;
  for (const auto& r : results) players.push_back(*r);
  const RunInfo info{cl.policy, cl.hours, seed, total};
  std::string error;
  // The summary is made from the players' files as written (their rounding), as a
  // merge of slices makes it: one run and its slices merged give the same report.
  std::vector<PlayerResult> written;
  RunInfo read;
  if (!writePlayerFiles(out, info, players, error) || !readPlayerFiles(out, read, written, error) ||
      !writeSummary(out, info, written, error)) {
    std::cerr << "dressup: " << error << "\n";
    return 1;
  }
  double minutes = 0;
  for (const PlayerResult& p : players) minutes += p.minutes;
  const double seconds = elapsed();
  std::cout << "simulated " << players.size() << " players, " << minutes / 60 << " player-hours in " << seconds
            << " s; report: " << (out / "report.html").string() << "\n";
  return 0;
}

int mergeSimulations(const CommandLine& cl) {
  if (cl.mergeDirs.empty()) {
    std::cerr << "dressup: --simulate-merge needs the slices' folders\n";
    return 2;
  }
  std::vector<PlayerResult> players;
  RunInfo info;
  std::string error;
  for (const fs::path& dir : cl.mergeDirs) {
    RunInfo slice;
    if (!readPlayerFiles(dir, slice, players, error)) {
      std::cerr << "dressup: " << error << "\n";
      return 1;
    }
    if (!info.policy.empty() && (slice.policy != info.policy || slice.seed != info.seed || slice.hours != info.hours ||
                                 slice.players != info.players)) {
      std::cerr << "dressup: " << dir.string() << " is a slice of another run (policy, hours, seed or players differ)\n";
      return 1;
    }
    info = slice;
  }
  std::sort(players.begin(), players.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
  for (std::size_t i = 1; i < players.size(); ++i)
    if (players[i].index == players[i - 1].index) {
      std::cerr << "dressup: player " << players[i].index << " is in two slices\n";
      return 1;
    }
  if (static_cast<int>(players.size()) != info.players)
    std::cout << "note: " << players.size() << " of the run's " << info.players << " players are in these slices\n";
  const fs::path out = cl.out ? *cl.out : fs::path("simulation-merged");
  if (!writePlayerFiles(out, info, players, error) || !writeSummary(out, info, players, error)) {
    std::cerr << "dressup: " << error << "\n";
    return 1;
  }
  std::cout << "merged " << players.size() << " players into " << (out / "report.html").string() << "\n";
  return 0;
}

}  // namespace dressup
