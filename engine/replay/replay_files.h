#pragma once
// Where replays live and what a session starts from: the data folder's replays/
// keeps the last kKeptReplays sessions; the game's own files in the data folder
// are what a replay restores before it plays; the content version tells a replay
// whether the scenes, templates and settings changed since it was recorded.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

inline constexpr std::size_t kKeptReplays = 20;

std::filesystem::path replayFolder(const std::filesystem::path& dataDir);
// A fresh file name in the replay folder, after removing the oldest replays so that
// with this one kKeptReplays are left. Empty when the folder cannot be made.
std::filesystem::path newReplayFile(const std::filesystem::path& dataDir);
// The replays in the folder, oldest first.
std::vector<std::filesystem::path> replaysIn(const std::filesystem::path& dataDir);

// The files of the data folder a session reads at start (saved progress, consent,
// the ad networks' simulation), by name, with their contents.
std::map<std::string, std::string> readStartFiles(const std::filesystem::path& dataDir);
bool writeStartFiles(const std::filesystem::path& dataDir, const std::map<std::string, std::string>& files,
                     std::string& error);

// A digest of every JSON file (scenes, templates, settings, ...) in the content folders.
std::string contentVersion(const std::vector<std::filesystem::path>& contentDirs);

std::optional<std::string> readWholeFile(const std::filesystem::path& file);

// One file for a bug report: the replay, then the last `lines` lines of the log as
// comments (a replay reads past them, so the report replays as it is).
std::string bugReportText(const std::string& replayText, const std::string& logText, std::size_t lines);

}  // namespace engine
