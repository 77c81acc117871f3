#pragma once
// A recorded session as data: what it started from (seed, settings, content
// version, the data folder's files) and, frame by frame, what reached the game
// from outside. The text form is one line per entry, so a bug report can carry it
// and a person can read it:
//
//   dressup-replay 1
//   header {"seed":7,"contentVersion":"…","settings":"…","data":{"prefs.json":"…"},…}
//   FRAME KIND [ARGUMENTS…]      (the arguments are a JSON array)
//
// FRAME counts the frames begun: input and commands tagged F reach frame F+1 (the
// F+1-th, counting from one); a fingerprint tagged F is the state after F frames.
//   end FRAMES FINAL-STATE-HASH
//
// Lines starting with '#' are comments (a bug report's log tail is one).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The kinds of entries.
namespace replay_kind {
inline constexpr const char* kFrameTime = "t";      // ["fixed"] or [micros]: this and the following frames' real time
inline constexpr const char* kPointer = "p";        // ["d"|"m"|"u", x, y, id]
inline constexpr const char* kKeyPress = "kd";      // [name]
inline constexpr const char* kKeyRelease = "ku";    // [name]
inline constexpr const char* kTouches = "n";        // [fingers]
inline constexpr const char* kPause = "pause";      // [true|false]
inline constexpr const char* kCommand = "cmd";      // [word, …]: a script command acting directly
inline constexpr const char* kDevice = "dev";       // [key, call number, value]: a device reading that changed
inline constexpr const char* kPermission = "perm";  // [request number, status, answered in the call]
inline constexpr const char* kFingerprint = "h";    // [hex]: the state fingerprint after FRAME frames, when it changed
}  // namespace replay_kind

struct ReplayHeader {
  std::string gameVersion;
  std::string contentVersion;
  std::uint64_t seed = 1;
  bool window = false;
  bool decodeImagesWhileLoading = false;
  std::optional<std::string> scene;  // loaded before the first frame
  std::string settingsText;          // the settings file the session used
  std::vector<std::string> contentDirs;  // extra content folders given on the command line
  std::map<std::string, std::string> dataFiles;  // the data folder's game files at the start
  std::string startedAt;  // local time, for people
};

struct ReplayEntry {
  std::uint64_t frame = 0;
  std::string kind;
  nlohmann::json args = nlohmann::json::array();
};

struct ReplayLog {
  ReplayHeader header;
  std::vector<ReplayEntry> entries;  // in the order they happened
  std::optional<std::uint64_t> endFrames;  // absent when the session did not finish
  std::string endHash;
};

inline constexpr const char* kReplayMagic = "dressup-replay 1";

std::string headerLine(const ReplayHeader& header);
std::string entryLine(const ReplayEntry& entry);
std::string endLine(std::uint64_t frames, const std::string& hash);
// Reads a replay (or a bug report holding one); nullopt with `error` when it is not one.
std::optional<ReplayLog> parseReplay(const std::string& text, std::string& error);

}  // namespace engine
