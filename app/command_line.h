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
};

// Parses argv; on a bad option returns nullopt and fills `error`.
std::optional<CommandLine> parseCommandLine(int argc, char** argv, std::string& error);
const char* usageText();

}  // namespace dressup
