#pragma once
// Builds a ready runtime for the game from the command line: data folder, content
// folders, seed, systems, settings and the build list, then the first scene.
#include <memory>

#include "app/command_line.h"
#include "engine/core/runtime.h"
#include "engine/platform/data_dir_lock.h"
#include "engine/script/script_runner.h"

namespace dressup {

class Game {
 public:
  explicit Game(std::unique_ptr<engine::Runtime> rt, std::unique_ptr<engine::DataDirLock> lock = nullptr)
      : lock_(std::move(lock)), runtime_(std::move(rt)) {}
  engine::Runtime& runtime() { return *runtime_; }

 private:
  std::unique_ptr<engine::DataDirLock> lock_;  // declared first: released after the runtime's last save
  std::unique_ptr<engine::Runtime> runtime_;
};

// nullptr (after printing why) when the game cannot start.
std::unique_ptr<Game> createGame(const CommandLine& cl, std::unique_ptr<engine::DeviceServices> device = nullptr);
void addGameScriptCommands(engine::script::ScriptRunner& runner);
// The game's name from the settings ("productName"), for the window title.
std::string gameName(const CommandLine& cl);
// The scene names of the build list, for --help.
std::string sceneListText(const CommandLine& cl);
bool windowAvailable();
int runWindowed(const CommandLine& cl);

}  // namespace dressup
