#pragma once
// One game per data folder: two processes saving into one prefs.json overwrite
// each other's keys and read each other's half-replaced files. The lock is an
// advisory flock() on "dressup.lock" in the folder, released by the system when
// the process ends, however it ends.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataDirLock {
 public:
  // Creates the folder when needed and locks it. On failure returns nullptr and
  // says why in `error`: the game already running there (with its process id),
  // or a folder that cannot be made (naming the part of the path that is a file).
  static std::unique_ptr<DataDirLock> acquire(const std::filesystem::path& dir, std::string& error);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  static constexpr const char* kFileName = "dressup.lock";

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_;
};

// Why `dir` cannot be a data folder ("" when it can): it, or a folder above it,
// is something other than a folder.
std::string dataDirProblem(const std::filesystem::path& dir);

}  // namespace engine
