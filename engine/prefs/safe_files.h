#pragma once
// The two ways the game writes a file of its own, each safe against names planted
// in advance (a symbolic link, a FIFO, a folder):
// - replaceFile: the new content goes to a new file of a unique hidden name beside
//   the target, created exclusively (a link there is never followed), synced, and
//   renamed over the target in one step. Every file the game replaces goes through it.
// - AppendFile: a log-like file opened for appending without following a link, and
//   only when it is a regular file; rotated to "<file>.1" at a size limit.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/file_ops.h"

namespace engine {

// ".<name>.tmp-<pid>-<counter>-<random>" beside `file`: hidden, and not a name
// anyone could have planted in advance.
std::filesystem::path uniqueTempName(const std::filesystem::path& file);
// True for the temp names uniqueTempName gives `file` (for clean-up after a crash).
bool isTempNameOf(const std::filesystem::path& file, const std::string& name);

struct ReplaceSteps {
  bool sync = true;          // fsync the file before the rename and the folder after it
  bool createFolder = true;  // make the file's folders first
  // Runs after the new file is complete and before it is renamed into place
  // (the preference store keeps its previous generation here).
  std::function<FileOpResult()> beforeRename;
};

struct ReplaceResult {
  FileOpResult result;
  std::string step;  // the step that failed: "create folder", "write", "fsync", "keeping the previous file", "rename", "fsync folder"
  explicit operator bool() const { return result.ok; }
};

// Writes `data` as the new content of `file` (see above). On failure the temp file
// is removed and the target is as it was, except after a failed folder sync, when
// the new content is in place but may not survive a power cut.
ReplaceResult replaceFile(FileOps& ops, const std::filesystem::path& file, std::string_view data,
                          const ReplaceSteps& steps = {});
// The same on the real file system; false with the reason in `error`.
bool replaceFile(const std::filesystem::path& file, std::string_view data, std::string& error,
                 const ReplaceSteps& steps = {});

// "<file>.damaged-YYYYMMDD-HHMMSS", with "-2", "-3"... when that is taken.
std::filesystem::path damagedName(FileOps& ops, const std::filesystem::path& file);

// A file opened for appending: never through a link, never a FIFO, device or
// folder (refused without blocking). When it would pass `limit` bytes it is
// renamed to "<file>.1" (replacing the one before) and a new one begun; when that
// rotation fails the file is closed and nothing more is written, so it never
// grows beyond the limit.
class AppendFile {
 public:
  static constexpr std::uintmax_t kNoLimit = 0;
  AppendFile() = default;
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Opens (creating it and its folders) `file`; rotates first when it is already full.
  FileOpResult open(const std::filesystem::path& file, std::uintmax_t limit = kNoLimit);
  // Appends all of `data`. A failure closes the file; `stopped()` then tells
  // whether it was the rotation (a later open will not help this session).
  FileOpResult append(std::string_view data);
  void close();
  bool isOpen() const { return fd_ >= 0; }
  bool stopped() const { return stopped_; }
  std::uintmax_t size() const { return size_; }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path rotatedPath() const;

 private:
  FileOpResult openNow();
  FileOpResult rotate();

  std::filesystem::path path_;
  std::uintmax_t limit_ = kNoLimit;
  std::uintmax_t size_ = 0;
  int fd_ = -1;
  bool stopped_ = false;
};

}  // namespace engine
