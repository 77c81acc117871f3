// Players run in worker processes, one player a process and as many at once as
// --threads says: each has the game's single-threaded runtime (and the game's
// process-wide state) to itself, and nothing of one player reaches another.
// Results are gathered by player number, so the report is the same for any number
// of workers, shards or machines.
#include "app/simulate/simulate_app.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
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

}  // namespace

int runSimulation(const CommandLine& cl) {
  Policy policy;
  if (!parsePolicy(cl.policy, policy)) {
    std::cerr << "dressup: --policy takes casual, grinder, ad-averse, collector or fixed\n";
    return 2;
  }
  const int total = *cl.simulate;
  const int first = static_cast<int>(static_cast<long>(total) * (cl.shardK - 1) / cl.shardN);
  const int last = static_cast<int>(static_cast<long>(total) * cl.shardK / cl.shardN);
  const int workers = cl.threads > 0 ? cl.threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const std::uint64_t seed = cl.seed != 0 ? cl.seed : 1;
  const fs::path out = outDirOf(cl);
  const fs::path parts = out / ".players";
  std::error_code ec;
  fs::remove_all(parts, ec);
  fs::create_directories(parts, ec);
  const fs::path scratch = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") / ("dressup-sim-" + std::to_string(getpid()))
                                                        : fs::temp_directory_path() / ("dressup-sim-" + std::to_string(getpid()));
  std::cout << "simulating players " << first << " to " << last - 1 << " of " << total << " (" << cl.policy << ", "
            << cl.hours << " h each, seed " << seed << ") on " << workers << " workers\n";
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };

  int running = 0, done = 0, failed = 0;
  const auto reap = [&] {
    int status = 0;
    if (wait(&status) <= 0) return;
    --running;
    ++done;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    showProgress(done, last - first, elapsed());
  };
  for (int index = first; index < last; ++index) {
    while (running >= workers) reap();
    std::cout.flush();
    const pid_t pid = fork();
    if (pid < 0) {
      std::cerr << "dressup: cannot start a worker\n";
      return 1;
    }
    if (pid == 0) {
      int code = 0;
      try {
        const PlayerSpec spec{index, playerSeed(seed, index), policy, cl.hours, cl.simulationStep};
        const PlayerResult r = playPlayer(spec, scratch.string());
        std::string error;
        if (!writePlayerFiles(parts / std::to_string(index), {cl.policy, cl.hours, seed, total}, {r}, error)) {
          std::cerr << "dressup: " << error << "\n";
          code = 1;
        }
      } catch (const std::exception& e) {
        std::cerr << "dressup: player " << index << ": " << e.what() << "\n";
        code = 1;
      }
      std::fflush(nullptr);
      _exit(code);
    }
    ++running;
  }
  while (running > 0) reap();
  if (isatty(2)) std::fprintf(stderr, "\n");
  fs::remove_all(scratch, ec);
  if (failed > 0) {
    std::cerr << "dressup: " << failed << " players failed (see above)\n";
    return 1;
  }
  std::vector<PlayerResult> players;
  RunInfo info{cl.policy, cl.hours, seed, total};
  std::string error;
  for (int index = first; index < last && error.empty(); ++index) {
    RunInfo ignored;
    readPlayerFiles(parts / std::to_string(index), ignored, players, error);
  }
  fs::remove_all(parts, ec);
  if (!error.empty() || !writePlayerFiles(out, info, players, error) || !writeSummary(out, info, players, error)) {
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
