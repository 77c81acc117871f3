// Soak: thousands of level loads in one process, as a session of hours would have,
// with the game's own log (to its file, with its default history), analytics file
// and sounds. Prints the heap in use (malloc's own count, which page reuse and
// trimming do not blur) and the resident memory after a warm-up and at the end,
// and fails when the heap in use grew by more than the limit.
//   dressup_soak [--loads N (10000)] [--warmup W (200)] [--frames F (30)] [--limit-kb K (1024)]
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "bench/level_play.h"
#include "engine/audio/audio_system.h"
#include "services/analytics/analytics_services.h"

namespace {

long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

long heapKb() { return static_cast<long>(mallinfo2().uordblks / 1024); }

long option(int argc, char** argv, const char* name, long fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return std::atol(argv[i + 1]);
  return fallback;
}

}  // namespace

int main(int argc, char** argv) {
  const long loads = option(argc, argv, "--loads", 10000);
  const long warmup = option(argc, argv, "--warmup", 200);
  const long frames = option(argc, argv, "--frames", 30);
  const long limitKb = option(argc, argv, "--limit-kb", 1024);

  engine::RuntimeOptions o;
  o.dataDir = std::filesystem::temp_directory_path() / ("dressup-soak-" + std::to_string(::getpid()));
  std::filesystem::remove_all(o.dataDir);
  o.contentDirs = engine::builtInContentDirs();
  o.seed = 7;
  o.logToFile = true;  // the game's log file, rotated at its limit
  engine::Runtime rt(o, std::make_unique<engine::HeadlessDevice>());
  engine::installStandardSystems(rt);
  std::string error;
  if (!game::setUpGame(rt, std::nullopt, error)) {
    std::cerr << "dressup_soak: " << error << "\n";
    return 2;
  }
  engine::log().setEcho(false);

  bench::LevelPlay play(rt);
  long before = 0, residentBefore = 0;
  for (long n = 1; n <= loads; ++n) {
    play.load(n % 2 ? "International Celebrity" : "Multi-International Celebrity");
    for (long f = 0; f < frames; ++f) rt.advanceFixed();
    if (n == warmup) {
      before = heapKb();
      residentBefore = residentKb();
    }
  }
  const long after = heapKb();
  const long grown = after - before;
  std::printf("%ld level loads (%ld frames each): heap in use %ld KB after %ld loads, %ld KB at the end: %+ld KB"
              " (resident %ld KB, then %ld KB)\n",
              loads, frames, before, warmup, after, grown, residentBefore, residentKb());
  std::printf("kept: %zu log messages, %zu analytics records, %zu sounds\n", engine::log().history().size(),
              services::analytics(rt).records().size(), rt.system<engine::AudioSystem>()->played().size());
  rt.shutdown();
  std::filesystem::remove_all(o.dataDir);
  if (grown > limitKb) {
    std::printf("FAIL: grew by more than %ld KB\n", limitKb);
    return 1;
  }
  return 0;
}
