// Kill -9 test of the save: a worker process buys and stores as fast as it can
// (the runtime flushes within a second of game time, in fixed frames) and prints
// each purchase number once the flush holding it has returned. The driver kills it
// at a random moment, then loads the save as the next start would and checks that
// it holds every purchase whose flush had returned, as one consistent snapshot, and
// was not damaged. The next cycle continues from that save.
//
//   kill_test [--cycles N] [--seed S] [--dir DIR] [--max-wait-ms M]
//   kill_test --worker DIR          (started by the driver)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "engine/core/runtime.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"

namespace {

constexpr int kStartCoins = 1'000'000'000;
constexpr int kSlots = 40;  // "Item_<n % 40>" holds the latest purchase n of its slot

void buy(engine::PreferenceStore& prefs, int n) {
  prefs.setInt("Purchases", n);
  prefs.setInt("Coins", kStartCoins - 10 * n);
  prefs.setInt("Item_" + std::to_string(n % kSlots), n);
  prefs.setString("LastItem", "dress " + std::to_string(n));
}

int runWorker(const std::filesystem::path& dir) {
  engine::log().setEcho(false);
  engine::RuntimeOptions o;
  o.dataDir = dir;
  o.logToFile = false;
  engine::Runtime rt(o);
  engine::PreferenceStore& prefs = rt.prefs();
  for (int n = prefs.getInt("Purchases") + 1; n < kStartCoins / 10; ++n) {
    buy(prefs, n);
    rt.advanceFixed();  // flushes when a second of game time has passed since the last flush
    if (!prefs.dirty()) {
      const std::string line = std::to_string(n) + "\n";
      if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
    }
  }
  return 0;
}

// What the save must hold after a kill; empty when it does.
std::string checkSave(const std::filesystem::path& dir, int lastFlushed, int& found) {
  engine::PreferenceStore prefs(dir / "prefs.json");
  if (prefs.setAside()) return "the save was damaged and set aside";
  found = prefs.getInt("Purchases");
  if (found < lastFlushed)
    return "lost purchases: the save holds " + std::to_string(found) + ", flushed were " + std::to_string(lastFlushed);
  if (found == 0) return {};
  if (prefs.getInt("Coins") != kStartCoins - 10 * found) return "coins do not match purchase " + std::to_string(found);
  if (prefs.getString("LastItem") != "dress " + std::to_string(found)) return "last item does not match";
  for (int slot = 0; slot < kSlots; ++slot) {
    if (!prefs.hasKey("Item_" + std::to_string(slot))) {
      if (found >= kSlots) return "item slot " + std::to_string(slot) + " missing";
      continue;
    }
    const int v = prefs.getInt("Item_" + std::to_string(slot));
    if (v % kSlots != slot || v > found || v <= found - kSlots)
      return "item slot " + std::to_string(slot) + " holds " + std::to_string(v) + ", not from the snapshot of " +
             std::to_string(found);
  }
  return {};
}

struct Cycle {
  int lastFlushed = 0;
  bool ok = true;
};

// Starts the worker, kills it after `waitMs`, returns the last purchase it reported flushed.
Cycle killOnce(const char* self, const std::filesystem::path& dir, int waitMs) {
  int out[2];
  if (::pipe(out) != 0) return {0, false};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    ::execl(self, self, "--worker", dir.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  Cycle c;
  // The last complete line: a line cut by the kill was not written whole.
  const std::size_t end = text.rfind('\n');
  if (end != std::string::npos) {
    const std::size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
    c.lastFlushed = std::atoi(text.c_str() + (start == std::string::npos || start == end ? 0 : start + 1));
  }
  c.ok = !(WIFEXITED(status) && WEXITSTATUS(status) != 0);
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  int cycles = 300;
  unsigned seed = static_cast<unsigned>(std::random_device{}());
  int maxWaitMs = 120;
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("dressup-kill-" + std::to_string(::getpid()));
  for (int i = 1; i < argc; i += 2) {  // options come in pairs: --name value
    const std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (a == "--worker" && v) return runWorker(v);
    if (!v) {
      std::cerr << "usage: kill_test [--cycles N] [--seed S] [--dir DIR] [--max-wait-ms M]\n";
      return 2;
    }
    if (a == "--cycles") cycles = std::atoi(v);
    else if (a == "--seed") seed = static_cast<unsigned>(std::strtoul(v, nullptr, 10));
    else if (a == "--dir") dir = v;
    else if (a == "--max-wait-ms") maxWaitMs = std::atoi(v);
  }
  engine::log().setEcho(false);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> wait(1, maxWaitMs);
  int losses = 0, found = 0, previous = 0;
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    const Cycle c = killOnce(argv[0], dir, wait(random));
    const std::string problem = c.ok ? checkSave(dir, c.lastFlushed, found) : "the worker failed to start";
    if (!problem.empty()) {
      ++losses;
      std::cerr << "cycle " << cycle << ": " << problem << "\n";
    } else if (found < previous) {
      ++losses;
      std::cerr << "cycle " << cycle << ": the save went back from " << previous << " to " << found << "\n";
    }
    previous = found;
    engine::log().clearHistory();
  }
  std::cout << "kill -9 test: " << cycles << " cycles, " << found << " purchases stored, " << losses
            << " losses (seed " << seed << ")\n";
  std::filesystem::remove_all(dir);
  return losses == 0 ? 0 : 1;
}
