/*
 * Plays a recorded session again and judges whether it ended as recorded, and writes bug reports
 * from the last session. runReplay turns the replay's header into a CommandLine, lays out the
 * recorded start files in a scratch folder and lets a ReplayDevice stand in for the real one. A
 * ReplayPlayer then drives the frames, in the window's loop or headless, and report compares the
 * outcome. Both routes shut the runtime down before the final hash is taken, so their results can
 * be compared.
 */
#include "app/replay_app.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/game_setup.h"
#include "engine/log/log.h"
#include "engine/platform/data_dir.h"
#include "engine/platform/window_module.h"
#include "engine/prefs/safe_files.h"
#include "engine/replay/replay_device.h"
#include "engine/replay/replay_files.h"
#include "engine/replay/replay_player.h"
#include "engine/replay/state_digest.h"
#include "engine/script/script_runner.h"

namespace dressup {
namespace {

namespace fs = std::filesystem;

// A data folder of the replay's own, removed at the end: the player's saves are never touched.
class ScratchFolder {
 public:
  ScratchFolder() {
    // mkdtemp replaces the six X in place, so it needs a string it can write to. On failure path_
    // stays empty, which runReplay takes as the sign that there is no folder.
    std::string pattern = (fs::temp_directory_path() / "dressup-replay-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Runs a recorded script command through the game's own script commands.
engine::ReplayPlayer::CommandRunner commandRunner(engine::Runtime& rt,
                                                  std::unique_ptr<engine::script::ScriptRunner>& runner) {
  // The returned function holds only a raw pointer, so the runner is kept in the caller's variable
  // and must live as long as the player that calls it.
  runner = std::make_unique<engine::script::ScriptRunner>(rt, std::cout);
  addGameScriptCommands(*runner);
  return [r = runner.get()](const std::vector<std::string>& words) { r->runCommand(words); };
}

// Makes two separate checks, the fingerprints frame by frame and the hash of the final state;
// failing either gives 1. A recording without an end has no hash to compare, so there only the
// frames decide.
int report(const engine::ReplayLog& log, const engine::ReplayPlayer& player, engine::Runtime& rt) {
  const std::string hash = engine::finalStateHash(rt);
  int code = 0;
  if (const auto frame = player.firstDivergentFrame()) {
    std::cout << "replay diverged at frame " << *frame << " (" << player.divergence() << ")\n";
    code = 1;
  }
  std::cout << "replay hash: " << hash << " after " << player.totalFrames() << " frames\n";
  if (!log.endFrames) {
    std::cout << "the recorded session has no end (it did not finish): nothing to compare the hash with\n";
  } else if (log.endHash != hash) {
    std::cout << "recorded hash: " << log.endHash << ": the final state differs"
              << (player.firstDivergentFrame() ? "" : " (every frame's fingerprint agreed)") << "\n";
    code = 1;
  } else {
    std::cout << "recorded hash: " << log.endHash << ": the same\n";
  }
  return code;
}

}  // namespace

// Returns 2 if the replay cannot be read or parsed, and 1 if the game cannot be prepared or the
// headless result differs from the recording.
int runReplay(const CommandLine& cl) {
  const auto text = engine::readWholeFile(*cl.replay);
  std::string error;
  const auto log = text ? engine::parseReplay(*text, error) : std::nullopt;
  if (!log) {
    std::cerr << "dressup: --replay " << cl.replay->string() << ": " << (text ? error : "cannot read the file") << "\n";
    return 2;
  }
  const engine::ReplayHeader& h = log->header;
  CommandLine play = cl;
  // The copy keeps the caller's other options, but whatever shapes the session comes from the
  // header. No new replay is recorded, and freshData must be off, or createGame would delete the
  // start files written below.
  play.record = false;
  play.replay.reset();
  play.freshData = false;
  play.seed = h.seed;
  play.scene = h.scene;
  // If the recording started without a scene, the replay must too, instead of loading the build
  // list's first one.
  play.loadFirstScene = false;
  play.decodeImagesWhileLoading = h.decodeImagesWhileLoading;
  play.contentDirs.clear();
  for (const std::string& dir : h.contentDirs) {
    if (fs::is_directory(dir)) play.contentDirs.emplace_back(dir);
    else std::cout << "the recorded content folder " << dir << " is missing: playing on without it\n";
  }
  const std::string now = engine::contentVersion(contentDirsOf(play));
  if (now != h.contentVersion)
    std::cout << "content version changed: recorded " << h.contentVersion << ", now " << now
              << "; playing on (the replay may part from the recording)\n";
  // Declared before the game, so it is destroyed after it, and the folder is removed only once the
  // runtime and its lock are gone.
  ScratchFolder scratch;
  if (scratch.path().empty() || !engine::writeStartFiles(scratch.path(), h.dataFiles, error)) {
    std::cerr << "dressup: cannot prepare the replay's data folder: " << (error.empty() ? "no temporary folder" : error)
              << "\n";
    return 1;
  }
  play.dataDir = scratch.path();
  // A --settings given with --replay is dropped for the recorded text, which is written to a file
  // because createGame takes a path.
  play.settings.reset();
  if (!h.settingsText.empty()) {
    play.settings = scratch.path() / "replayed-settings.json";
    if (std::string why; !engine::replaceFile(*play.settings, h.settingsText, why, {.sync = false, .createFolder = true, .beforeRename = {}})) {
      std::cerr << "dressup: cannot prepare the replay's settings: " << why << "\n";
      return 1;
    }
  }
  auto device = std::make_unique<engine::ReplayDevice>(*log, scratch.path());
  // The device is moved into the game below, but the object itself stays where it is, so this
  // reference remains valid for the player while the runtime lives.
  engine::ReplayDevice& dev = *device;
  std::unique_ptr<engine::script::ScriptRunner> runner;
  std::unique_ptr<engine::ReplayPlayer> player;
  std::cout << "replaying " << cl.replay->string() << " (recorded " << (h.window ? "in the window" : "headless")
            << (h.startedAt.empty() ? "" : ", " + h.startedAt) << ", seed " << h.seed << ")\n";

  if (!cl.headless && windowAvailable()) {
    int code = 0;
    WindowReplay window;
    window.device = std::move(device);
    // The player needs the runtime, which exists only once the window has started, so it is
    // created in this callback.
    window.start = [&](engine::Runtime& rt, engine::GameLoop& loop) {
      player = std::make_unique<engine::ReplayPlayer>(*log, rt, dev, commandRunner(rt, runner));
      loop.setFrameSource([&] { return player->prepareFrame(); }, [&] { player->checkFrame(); });
    };
    window.finish = [&](engine::Runtime& rt) { code = report(*log, *player, rt); };
    const int windowCode = runWindowed(play, &window);
    // Without a player the window never got as far as starting the replay, so there is no verdict
    // and the window's own code is returned.
    return player ? code : windowCode;
  }
  play.headless = true;
  auto game = createGame(play, std::move(device));
  if (!game) return 1;
  engine::Runtime& rt = game->runtime();
  player = std::make_unique<engine::ReplayPlayer>(*log, rt, dev, commandRunner(rt, runner));
  player->runToEnd();
  rt.shutdown();
  return report(*log, *player, rt);
}

int writeBugReport(const CommandLine& cl) {
  const fs::path dataDir = cl.dataDir ? *cl.dataDir : engine::defaultDataDir();
  const std::vector<fs::path> replays = engine::replaysIn(dataDir);
  if (replays.empty()) {
    std::cerr << "dressup: no recorded session in " << engine::replayFolder(dataDir).string() << "\n";
    return 1;
  }
  // A replay or log that cannot be read goes in as empty text, so the report is still written with
  // whatever is there.
  const auto replay = engine::readWholeFile(replays.back());
  const std::string logText = engine::readWholeFile(dataDir / "dressup.log").value_or("");
  const fs::path out = cl.out ? *cl.out : dataDir / "bug-report.txt";
  if (std::string why; !engine::replaceFile(out, engine::bugReportText(replay.value_or(""), logText, 200), why)) {
    std::cerr << "dressup: cannot write " << out.string() << ": " << why << "\n";
    return 1;
  }
  std::cout << "bug report written: " << out.string() << " (replay " << replays.back().filename().string()
            << " and the log's last lines; play it with --replay)\n";
  return 0;
}

}  // namespace dressup
