/*
 * Turns argv into a CommandLine, or into one error message. A single pass over the arguments fills
 * the fields, and options with a value pull in the argument after them. Checks that concern
 * several options, or files and folders on disk, wait until the pass is over, so the order of the
 * options does not matter to them. The first failure fills the error text and returns nullopt, so
 * a caller never sees a half-filled CommandLine.
 */
#include "app/command_line.h"

#include <charconv>
#include <cstring>
#include <system_error>
#include <type_traits>
#include <utility>

#include "engine/core/parse_number.h"
#include "engine/prefs/file_ops.h"

namespace dressup {
namespace {

// Succeeds only if the integer uses up the whole text: for "12x" from_chars stops at the x, p is
// not end, and the result is false although out already holds 12. Callers must therefore drop out
// on false. from_chars also refuses leading blanks, a plus sign, numbers too large for T and, for
// an unsigned T such as the seed, a minus sign.
template <class T>
bool parseNumber(const char* s, T& out) {
  const char* end = s + std::strlen(s);
  // The branch not taken is discarded at compile time, so from_chars is never instantiated for a
  // double.
  if constexpr (std::is_floating_point_v<T>) {
    double d = 0;
    if (!engine::parseDouble(s, end, d)) return false;  // the browser build has no floating from_chars
    out = static_cast<T>(d);
    return true;
  } else {
    auto [p, ec] = std::from_chars(s, end, out);
    return ec == std::errc() && p == end;
  }
}

}  // namespace

// The defaults in brackets, such as 1 hour, 1/60 s and every core, are written by hand and must
// follow the initial values in CommandLine. runApp prints this text to stderr after a parse error
// and to stdout for --help.
const char* usageText() {
  return "usage: dressup [options]\n"
         "  (no options)           play in a window\n"
         "  --headless             run without a window (with --script: play the script)\n"
         "  --scene NAME           start at this scene instead of the first one\n"
         "  --script FILE          headless: play a test script (see docs/scripts.md)\n"
         "  --data-dir DIR         where saved progress and logs live (default: XDG data home)\n"
         "  --fresh-data           start from no saved progress (removes the game's files in the data folder)\n"
         "  --seed N               seed of the random source, to repeat a run\n"
         "  --settings FILE        settings file to use instead of content/settings.json\n"
         "  --content DIR          extra content folder (scenes, sprites, sounds), searched first\n"
         "  --fps                  show the frame rate (window)\n"
         "  --renderer auto|gpu|software   window: how frames are drawn; auto draws in software\n"
         "                         when the display has no GPU for GL (virtual or remote X)\n"
         "  --frames N, --warmup W, --startup, --without PART, --draw clear|none   benchmark harness\n"
         "  --window-script FILE   window: feed 'tap X Y', 'key NAME', 'wait S', 'shot FILE' lines, then close\n"
         "  --replay FILE          play a recorded session again (window, or with --headless) and print\n"
         "                         the hash of its final state; the last 20 sessions are kept in\n"
         "                         the data folder's replays/\n"
         "  --bug-report           write one file with the last session's replay and the log's tail\n"
         "                         (to --out FILE, else bug-report.txt in the data folder)\n"
         "  --simulate N           the economy simulator: N players headless, with --hours H (1),\n"
         "                         --policy casual|grinder|ad-averse|collector|fixed, --seed S, --threads N\n"
         "                         (every core), --shard K/N (the K-th of N slices), --sim-step SECONDS\n"
         "                         (1/60) and --out DIR (simulation-POLICY): CSV files and report.html\n"
         "  --simulate-merge DIR...  merges the slices' folders into one report (in --out DIR)\n"
         "  --help                 this text\n";
}

// Starts at argv[1], since argv[0] is the program. A repeated option overwrites its earlier value,
// except --content, --without and --simulate-merge, which add to their lists.
std::optional<CommandLine> parseCommandLine(int argc, char** argv, std::string& error) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Captures i by reference, so taking a value also moves the loop past it. On nullptr the error
    // text is already set, and the caller only has to return nullopt.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--headless") cl.headless = true;
    else if (a == "--help" || a == "-h") cl.help = true;
    else if (a == "--fresh-data") cl.freshData = true;
    else if (a == "--fps") cl.showFps = true;
    else if (a == "--startup") cl.startup = true;
    else if (a == "--bug-report") cl.bugReport = true;
    else if (a == "--simulate-merge") {
      // Takes folders up to the next argument that starts with two dashes: "--simulate-merge a b
      // --out c" merges a and b and leaves --out to the loop.
      cl.simulateMerge = true;
      while (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) cl.mergeDirs.emplace_back(argv[++i]);
    } else if (a == "--simulate" || a == "--hours" || a == "--policy" || a == "--threads" || a == "--shard" ||
               a == "--sim-step") {
      const char* v = value(a.c_str());
      if (!v) return std::nullopt;
      if (a == "--policy") {
        cl.policy = v;
      } else if (a == "--hours" || a == "--sim-step") {
        double x = 0;
        // Written as !(x > 0) and not x <= 0, so that a NaN, which fails every comparison, is
        // refused too. The upper limit depends on the option: 10000 for hours, 1 for the step.
        if (!parseNumber(v, x) || !(x > 0) || x > (a == "--hours" ? 10000.0 : 1.0)) {
          error = a + (a == "--hours" ? " takes a number of hours above 0 (at most 10000)"
                                      : " takes a number of seconds above 0 (at most 1)");
          return std::nullopt;
        }
        (a == "--hours" ? cl.hours : cl.simulationStep) = x;
      } else if (a == "--shard") {
        const char* slash = std::strchr(v, '/');
        int k = 0, n = 0;
        // For "2/4" the text before the slash gives k = 2 and the text after it n = 4; "2/4/1"
        // fails because "4/1" is not one whole number. The missing slash must be tested first, as
        // the later tests use the pointer.
        if (!slash || !parseNumber(std::string(v, slash).c_str(), k) || !parseNumber(slash + 1, n) || n < 1 || k < 1 ||
            k > n) {
          error = "--shard takes K/N with 1 <= K <= N, e.g. 2/4";
          return std::nullopt;
        }
        cl.shardK = k;
        cl.shardN = n;
      } else {
        // Shared by --simulate and --threads, which differ only in their lowest value: 0 threads
        // is allowed and stands for every core, while a simulation needs at least one player.
        int n = 0;
        if (!parseNumber(v, n) || n < (a == "--threads" ? 0 : 1)) {
          error = a + " takes a whole number" + (a == "--threads" ? "" : " above 0");
          return std::nullopt;
        }
        (a == "--simulate" ? cl.simulate.emplace() : cl.threads) = n;
      }
    }
    else if (a == "--scene" || a == "--script" || a == "--data-dir" || a == "--settings" || a == "--content" ||
             a == "--seed" || a == "--frames" || a == "--warmup" || a == "--without" || a == "--draw" ||
             a == "--window-script" || a == "--renderer" || a == "--replay" || a == "--out") {
      const char* v = value(a.c_str());
      if (!v) return std::nullopt;
      if (a == "--scene") cl.scene = v;
      else if (a == "--script") cl.script = v;
      else if (a == "--data-dir") cl.dataDir = v;
      else if (a == "--settings") cl.settings = v;
      else if (a == "--content") cl.contentDirs.emplace_back(v);
      else if (a == "--without") cl.without.emplace_back(v);
      else if (a == "--window-script") cl.windowScript = v;
      else if (a == "--replay") cl.replay = v;
      else if (a == "--out") cl.out = v;
      else if (a == "--renderer") {
        cl.renderer = v;
        if (cl.renderer != "auto" && cl.renderer != "gpu" && cl.renderer != "software") {
          error = "--renderer takes auto, gpu or software";
          return std::nullopt;
        }
      } else if (a == "--draw") {
        cl.draw = v;
        // "all" is the field's initial value, so naming it is the same as leaving the option out.
        if (cl.draw != "all" && cl.draw != "clear" && cl.draw != "none") {
          error = "--draw takes all, clear or none";
          return std::nullopt;
        }
      } else if (a == "--seed") {
        // A seed of 0 is accepted, but createGame treats it like no seed and picks one from the
        // clock.
        if (!parseNumber(v, cl.seed)) {
          error = "--seed takes a whole number";
          return std::nullopt;
        }
      } else {
        // Shared by --frames and --warmup. Zero is allowed and equals the default; with --frames 0
        // and no --startup, runHeadless does not enter the benchmark.
        int n = 0;
        if (!parseNumber(v, n) || n < 0) {
          error = a + " takes a whole number";
          return std::nullopt;
        }
        (a == "--frames" ? cl.frames : cl.warmup) = n;
      }
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  if (cl.script && !cl.headless) cl.headless = true;  // scripts always run headless
  // Paths are checked here, so a typing mistake is a clear error and not a game without its content.
  std::error_code ec;
  // The error_code overload returns false for a missing or unreachable path instead of throwing,
  // so both end in the same message.
  for (const auto& dir : cl.contentDirs)
    if (!std::filesystem::is_directory(dir, ec)) {
      error = "--content " + engine::printable(dir.string()) + ": no such folder";
      return std::nullopt;
    }
  // Files the run reads: each a regular file, or the message says what is there instead.
  const std::pair<const char*, const std::optional<std::filesystem::path>*> files[] = {
      {"--script", &cl.script}, {"--settings", &cl.settings}, {"--window-script", &cl.windowScript}};
  // Each entry points at the optional in cl, so *file is the optional and **file the path. Options
  // that were not given are skipped, and an empty answer from whatIsAt means the file can be used.
  for (const auto& [option, file] : files) {
    if (!*file) continue;
    if (const std::string what = engine::whatIsAt(**file); !what.empty()) {
      error = std::string(option) + " " + engine::printable((*file)->string()) + ": " + what;
      return std::nullopt;
    }
  }
  // Only the file's presence is checked here; its content is parsed in runReplay, which reports
  // its own errors.
  if (cl.replay && !std::filesystem::is_regular_file(*cl.replay, ec)) {
    error = "--replay " + cl.replay->string() + ": no such file";
    return std::nullopt;
  }
  return cl;
}

}  // namespace dressup
