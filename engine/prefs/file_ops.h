#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Outcome of one file operation; `error` says what went wrong when !ok.
struct FileOpResult {
  bool ok = true;
  std::string error;

  static FileOpResult success() { return {}; }
  static FileOpResult failure(std::string why) { return {false, std::move(why)}; }
  explicit operator bool() const { return ok; }
};

// FolderUnusable: a part of the path that should be a folder is something else
// (say a regular file), so there is nothing to read and nowhere to write.
enum class ReadStatus { Ok, Missing, Failed, FolderUnusable };

// Larger files are not read: no save of ours comes near it, and a link to an
// endless device must not fill the memory.
inline constexpr std::size_t kMaxReadBytes = 8u << 20;

struct ReadResult {
  ReadStatus status = ReadStatus::Ok;
  std::string data;   // whole file when Ok
  std::string error;  // reason when Failed
};

// The few file operations a crash-safe save needs. Kept behind an interface
// so tests can make any single step fail or "crash".
class FileOps {
public:
  virtual ~FileOps() = default;

  // Reads a regular file of at most kMaxReadBytes (links are followed; FIFOs,
  // devices and folders are refused without blocking).
  virtual ReadResult read(const std::filesystem::path& file) = 0;
  // Creates `file`, which must not exist yet, not even as a symbolic link, and
  // writes all of `data`. Exclusive creation keeps a planted link from
  // redirecting the write.
  virtual FileOpResult writeFile(const std::filesystem::path& file, std::string_view data) = 0;
  virtual FileOpResult fsyncFile(const std::filesystem::path& file) = 0;
  // Replaces `to` by `from` in one step.
  virtual FileOpResult rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual FileOpResult fsyncDir(const std::filesystem::path& dir) = 0;

  virtual bool exists(const std::filesystem::path& path) = 0;
  virtual FileOpResult remove(const std::filesystem::path& file) = 0;
  virtual FileOpResult createDirectories(const std::filesystem::path& dir) = 0;
  // Names of the entries of `dir` (empty when it cannot be listed).
  virtual std::vector<std::string> list(const std::filesystem::path& dir) = 0;
};

// Real implementation on POSIX system calls.
std::shared_ptr<FileOps> posixFileOps();

// What is at `path` when it is not the regular file a caller wanted, for messages:
// "no such file", "a folder, not a regular file", "a FIFO, not a regular file",
// "a symbolic link to nothing", "not reachable: Permission denied"...; empty for
// a regular file (links followed).
std::string whatIsAt(const std::filesystem::path& path);
// `text` with control characters and DEL as \xNN (\r as \r), so a name from
// outside cannot move the terminal's cursor or hide what is printed.
std::string printable(std::string_view text);

}  // namespace engine
