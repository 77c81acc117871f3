#pragma once
// Builds a ready runtime for the game from the command line: data folder, content
// folders, seed, systems, settings and the build list, then the first scene.
#include <functional>
#include <memory>

#include "app/command_line.h"
#include "engine/core/runtime.h"
#include "engine/platform/data_dir_lock.h"
#include "engine/replay/session_recorder.h"
#include "engine/script/script_runner.h"

namespace engine {
class GameLoop;
}

namespace dressup {

class Game {
 public:
  explicit Game(std::unique_ptr<engine::Runtime> rt, std::unique_ptr<engine::DataDirLock> lock = nullptr,
                std::unique_ptr<engine::SessionRecorder> recorder = nullptr)
      : lock_(std::move(lock)), recorder_(std::move(recorder)), runtime_(std::move(rt)) {}
  // The session's replay ends with the state the game is left in.
  ~Game() {
    if (recorder_) recorder_->finish(*runtime_);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  engine::Runtime& runtime() { return *runtime_; }
  const engine::SessionRecorder* recorder() const { return recorder_.get(); }

 private:
  std::unique_ptr<engine::DataDirLock> lock_;  // declared first: released after the runtime's last save
  std::unique_ptr<engine::SessionRecorder> recorder_;  // its device readings stop with the runtime, destroyed first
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
// A replay in the window: the game's device and what sets the window's frames going.
struct WindowReplay {
  std::unique_ptr<engine::DeviceServices> device;
  std::function<void(engine::Runtime&, engine::GameLoop&)> start;
  std::function<void(engine::Runtime&)> finish;  // after the last frame and the runtime's shutdown
};
int runWindowed(const CommandLine& cl, WindowReplay* replay = nullptr);
// The content folders a command line names, then the built-in ones.
std::vector<std::filesystem::path> contentDirsOf(const CommandLine& cl);

}  // namespace dressup
