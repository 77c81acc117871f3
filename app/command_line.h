#pragma once
// The game's command line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dressup {

struct CommandLine {
  bool headless = false;
  bool help = false;
  std::optional<std::string> scene;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> settings;
  std::vector<std::filesystem::path> contentDirs;  // searched before the built-in ones
  bool freshData = false;
  std::uint64_t seed = 0;  // 0 = pick one from the clock (printed so the run can be repeated)
  bool showFps = false;
  std::string renderer = "auto";  // window: auto, gpu or software
  // Benchmark harness options.
  bool startup = false;
  int frames = 0;
  int warmup = 0;
  std::vector<std::string> without;
  std::string draw = "all";
  std::optional<std::filesystem::path> windowScript;  // window smoke tests: synthetic taps and pictures
  // Replays and bug reports.
  std::optional<std::filesystem::path> replay;  // --replay FILE
  bool bugReport = false;                        // --bug-report: the last session's replay and the log's tail
  std::optional<std::filesystem::path> out;      // --out: the bug report's file, the simulation report's folder

  // The economy simulator.
  std::optional<int> simulate;                 // --simulate N: players
  double hours = 1;                            // --hours H of play each
  std::string policy = "casual";               // --policy
  int threads = 0;                             // --threads N (0: every core)
  int shardK = 1, shardN = 1;                  // --shard K/N
  double simulationStep = 1.0 / 60;            // --sim-step SECONDS: the frames' time step
  bool simulateMerge = false;                  // --simulate-merge DIR...
  std::vector<std::filesystem::path> mergeDirs;

  // Set by the tools that build a game themselves (a replay), never by an option.
  bool record = true;                          // this session writes a replay
  std::optional<bool> decodeImagesWhileLoading;  // as recorded, instead of "in the window"
  bool loadFirstScene = true;                  // without --scene: start at the build list's first scene
  bool logToFile = true;                       // a simulated player keeps no log file
  bool shareSceneExpansions = false;           // the simulator's players share the expanded scenes
};

// Parses argv; on a bad option returns nullopt and fills `error`.
std::optional<CommandLine> parseCommandLine(int argc, char** argv, std::string& error);
const char* usageText();

}  // namespace dressup
