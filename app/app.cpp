/*
 * Turns the process arguments into one run and its exit code. runApp parses the command line and
 * hands over to the first mode that matches, so the order of its tests decides which option wins
 * when several are given. Plain play comes last, in a window or through runHeadless.
 */
#include "app/app.h"

#include <chrono>
#include <cstring>
#include <iostream>

#include "app/bench_harness.h"
#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/replay_app.h"
#include "app/simulate/simulate_app.h"
#include "engine/log/log.h"
#include "engine/script/script_runner.h"

namespace dressup {
namespace {

// Headless play: the scene runs in fixed 1/60 s frames. With a script the script
// drives it; without one it runs one second and exits.
int runHeadless(const CommandLine& cl) {
  // A script wins over the benchmark options: --frames 100 with --script plays the script and
  // never reaches the harness.
  if ((cl.frames > 0 || cl.startup) && !cl.script) return runHeadlessBench(cl);
  auto game = createGame(cl);
  if (!game) return 1;
  engine::Runtime& rt = game->runtime();
  if (cl.script) {
    engine::script::ScriptRunner runner(rt, std::cout);
    addGameScriptCommands(runner);
    const int code = runner.runFile(*cl.script);
    rt.shutdown();
    if (code == 0) std::cout << "script passed: " << cl.script->string() << "\n";
    return code;
  }
  rt.runSeconds(1.0);
  rt.shutdown();
  std::cout << "ran scene '" << rt.activeSceneName() << "' headless for 1 s\n";
  return 0;
}

}  // namespace

int runApp(int argc, char** argv) {
  std::string error;
  auto cl = parseCommandLine(argc, argv, error);
  if (!cl) {
    std::cerr << "dressup: " << error << "\n" << usageText();
    // A bad command line ends with 2, which sets it apart from the 1 that runHeadless returns when
    // the game does not start.
    return 2;
  }
  if (cl->help) {
    std::cout << usageText() << sceneListText(*cl);
    return 0;
  }
  if (cl->replay) return runReplay(*cl);
  if (cl->simulate) return runSimulation(*cl);
  if (cl->simulateMerge) return mergeSimulations(*cl);
  if (cl->bugReport) return writeBugReport(*cl);
  if (!cl->headless) {
    if (!windowAvailable()) {
      std::cout << "dressup: this build has no window front-end yet; playing headless instead (use --headless to "
                   "choose this yourself).\n";
      return runHeadless(*cl);
    }
    return runWindowed(*cl);
  }
  return runHeadless(*cl);
}

}  // namespace dressup
