/*
 * Builds a playable game from a CommandLine and answers a few questions about its content without
 * starting it. createGame goes from the data folder's lock through options, device and recorder to
 * the runtime, the game's systems and the first scene, then passes the ownership to Game. The
 * order matters: the lock comes before anything in the folder is changed, and the start files are
 * read before a runtime exists that could write to them. A failed step prints its reason to stderr
 * and returns nullptr.
 */
#include "app/game_setup.h"

#include <chrono>
#include <iostream>

#include "engine/device/headless_device.h"
#include "engine/device/picture_services.h"
#include "engine/log/log.h"
#include "engine/platform/data_dir.h"
#include "engine/replay/recording_device.h"
#include "engine/replay/replay_files.h"
#include "engine/prefs/file_ops.h"
#include "engine/prefs/safe_files.h"
#include "engine/runtime_setup.h"
#include "engine/scene/file_scene_source.h"
#include "engine/settings/settings.h"
#include "game/game_setup.h"

namespace dressup {
namespace {

// The share pictures (Palvenor/TempImages*.png) and the pictures of the headless
// gallery (Pictures/* Captures/*_Capture*.png) of the data folder, nothing else.
void removePictures(const std::filesystem::path& dir) {
  // Errors are collected here and not acted on: a folder or picture that is missing or cannot be
  // removed is passed over, and the start goes on.
  std::error_code ec;
  // keep returns true for a file that must stay, so the callers pass the negated name test.
  // Matching files are listed first and removed afterwards, so the folder does not change while it
  // is being walked.
  const auto removeMatching = [&ec](const std::filesystem::path& folder, auto keep) {
    if (!std::filesystem::is_directory(folder, ec)) return;
    std::vector<std::filesystem::path> doomed;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
      if (entry.is_regular_file(ec) && entry.path().extension() == ".png" && !keep(entry.path().filename().string()))
        doomed.push_back(entry.path());
    for (const auto& file : doomed) std::filesystem::remove(file, ec);
  };
  // rfind with position 0 only tests the start of the name: "TempImages3.png" gives 0 and is
  // removed, any other start gives npos and is kept.
  removeMatching(dir / "Palvenor", [](const std::string& name) { return name.rfind("TempImages", 0) != 0; });
  if (!std::filesystem::is_directory(dir / "Pictures", ec)) return;
  for (const auto& album : std::filesystem::directory_iterator(dir / "Pictures", ec))
    if (album.is_directory(ec) && album.path().filename().string().ends_with(" Captures"))
      removeMatching(album.path(), [](const std::string& name) { return name.find("_Capture") == std::string::npos; });
}

// Only the files the game itself writes are removed: never the folder or anything else in it.
void removeGameFiles(const std::filesystem::path& dir) {
  std::error_code ec;
  for (const char* name : {"prefs.json", "prefs.json.prev", "dressup.log", "dressup.log.1", "analytics.jsonl", "analytics.jsonl.1", "consent.json"})
    std::filesystem::remove(dir / name, ec);
  // Temporary files have varying names, so they are found by walking the folder. If the folder
  // cannot be opened, ec ends the loop before its first step.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (const std::string name = it->path().filename().string();
        name.rfind("prefs.json.tmp", 0) == 0 || engine::isTempNameOf(dir / "prefs.json", name) ||
        engine::isTempNameOf(dir / "consent.json", name))
      std::filesystem::remove(it->path(), ec);
  removePictures(dir);
}

// The settings file the game reads: --settings, else the first settings.json of the content folders.
std::string settingsText(const CommandLine& cl, const engine::Resources& resources) {
  // An unreadable --settings file gives empty text and does not fall back to the content folders.
  // In a replay header, empty text makes runReplay play without a settings override.
  if (cl.settings) return engine::readWholeFile(*cl.settings).value_or("");
  const auto file = resources.locate("settings.json");
  return file ? engine::readWholeFile(*file).value_or("") : "";
}

std::string localTimeNow() {
  return engine::formatRoundTrip(engine::systemNowUtc());
}

}  // namespace

// Without a device the game gets a headless one; a caller such as runReplay passes its own. On
// each early return the locals are destroyed, which also lets go of the lock.
std::unique_ptr<Game> createGame(const CommandLine& cl, std::unique_ptr<engine::DeviceServices> device) {
  engine::RuntimeOptions o;
  o.dataDir = cl.dataDir ? *cl.dataDir : engine::defaultDataDir();
  std::string lockError;
  auto lock = engine::DataDirLock::acquire(o.dataDir, lockError);
  if (!lock) {
    std::cerr << "dressup: " << lockError << "\n";
    return nullptr;
  }
  // Runs only once the lock is held, so a start that fails to get it removes nothing.
  if (cl.freshData) removeGameFiles(o.dataDir);
  o.contentDirs = cl.contentDirs;
  o.logToFile = cl.logToFile;
  o.shareSceneExpansions = cl.shareSceneExpansions;
  // A recorded choice wins; otherwise images are decoded while loading only when playing in a
  // window.
  o.decodeImagesWhileLoading = cl.decodeImagesWhileLoading.value_or(!cl.headless);
  for (auto& d : engine::builtInContentDirs()) o.contentDirs.push_back(d);
  // Setting the lowest bit keeps a clock seed from being 0, the value that means "pick one": a
  // count of 1000 becomes 1001, and 0 becomes 1.
  o.seed = cl.seed != 0 ? cl.seed
                        : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) | 1u;
  if (!device) {
    auto headless = std::make_unique<engine::HeadlessDevice>();
    headless->setPersistentDataPath(o.dataDir);
    device = std::move(headless);
  }
  // Every session is recorded, from the data folder's files as they are now.
  std::unique_ptr<engine::SessionRecorder> recorder;
  engine::ReplayHeader header;
  // If no replay file can be made, recorder stays null and the game plays on unrecorded. The
  // recording device takes over the real device but only refers to the recorder, so the recorder
  // must outlive the runtime that owns the device. Its declaration before rt ensures this on early
  // returns, and the member order does so in Game.
  if (cl.record) {
    header.dataFiles = engine::readStartFiles(o.dataDir);
    if (const auto file = engine::newReplayFile(o.dataDir); !file.empty()) {
      recorder = std::make_unique<engine::SessionRecorder>(file);
      device = std::make_unique<engine::RecordingDevice>(std::move(device), *recorder);
    }
  }
  o.runHeader = std::string("dressup ") + DRESSUP_VERSION + " started: seed " + std::to_string(o.seed) + ", data folder " +
                o.dataDir.string() + (cl.headless ? ", headless" : ", window");
  auto rt = std::make_unique<engine::Runtime>(o, std::move(device));
  if (recorder) recorder->attach(*rt);
  engine::log().info("random seed " + std::to_string(o.seed) + " (repeat with --seed " + std::to_string(o.seed) + ")");
  engine::installStandardSystems(*rt);
  engine::installPictureServices(*rt);
  std::string error;
  if (!game::setUpGame(*rt, cl.settings, error)) {
    std::cerr << "dressup: " << error << "\n";
    return nullptr;
  }
  std::optional<std::string> scene = cl.scene;
  // A script starts without a scene unless --scene names one. The other runs take the build list's
  // first, unless loadFirstScene is off.
  if (!scene && !cl.script && cl.loadFirstScene) scene = rt->scenes().nameAt(0);
  // The header is written before the scene loads and holds the scene chosen above, so a replay
  // does not depend on the build list's order.
  if (recorder) {
    header.gameVersion = DRESSUP_VERSION;
    header.contentVersion = engine::contentVersion(o.contentDirs);
    header.seed = o.seed;
    header.window = !cl.headless;
    header.decodeImagesWhileLoading = o.decodeImagesWhileLoading;
    header.scene = scene;
    header.settingsText = settingsText(cl, rt->resources());
    // Only the folders from the command line are stored, since contentDirsOf adds the built-in
    // ones again. They are made absolute so that a replay can start from another working
    // directory.
    for (const auto& dir : cl.contentDirs) header.contentDirs.push_back(std::filesystem::absolute(dir).string());
    header.startedAt = localTimeNow();
    recorder->begin(header);
  }
  if (scene) {
    if (!rt->scenes().has(*scene)) {
      std::string names;
      for (std::size_t i = 0; i < rt->scenes().count(); ++i)
        names += (names.empty() ? "" : ", ") + rt->scenes().nameAt(static_cast<int>(i)).value_or("?");
      std::cerr << "dressup: no scene named '" << engine::printable(*scene) << "' in content/scenes/build.json; the scenes are: " << names
                << "\n";
      return nullptr;
    }
    if (!rt->loadSceneNow(*scene)) {
      std::cerr << "dressup: scene '" << engine::printable(*scene) << "' did not load (errors above)\n";
      return nullptr;
    }
  }
  return std::make_unique<Game>(std::move(rt), std::move(lock), std::move(recorder));
}

std::vector<std::filesystem::path> contentDirsOf(const CommandLine& cl) {
  // Must keep the same order as createGame: runReplay compares the content version of this list
  // with the one recorded from createGame's list.
  std::vector<std::filesystem::path> dirs = cl.contentDirs;
  for (auto& d : engine::builtInContentDirs()) dirs.push_back(d);
  return dirs;
}

std::string gameName(const CommandLine& cl) {
  try {
    if (auto name = engine::Settings::load(engine::Resources(contentDirsOf(cl)), cl.settings).find("productName"))
      return *name;
  } catch (const std::exception&) {
    // The game's own start reports a broken settings file; the title only falls back.
  }
  return "Dress Up Star";
}

std::string sceneListText(const CommandLine& cl) {
  const std::vector<std::filesystem::path> dirs = contentDirsOf(cl);
  // A build list that cannot be read becomes part of the text, so --help still prints its options
  // and exits with 0.
  try {
    std::string text = "scenes (for --scene):\n";
    for (const std::string& name : engine::readBuildList(engine::Resources(dirs))) text += "  " + name + "\n";
    return text;
  } catch (const std::exception& e) {
    return std::string("scenes: cannot be listed: ") + e.what() + "\n";
  }
}

void addGameScriptCommands(engine::script::ScriptRunner& runner) { game::addScriptCommands(runner); }

}  // namespace dressup
