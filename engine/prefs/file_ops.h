#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Outcome of one file operation; `error` says what went wrong when !ok.
struct FileOpResult {
  bool ok = true;
  std::string error;

  static FileOpResult success() { return {}; }
  static FileOpResult failure(std::string why) { return {false, std::move(why)}; }
  explicit operator bool() const { return ok; }
};

enum class ReadStatus { Ok, Missing, Failed };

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

  virtual ReadResult read(const std::filesystem::path& file) = 0;
  // Creates or truncates `file` and writes all of `data`.
  virtual FileOpResult writeFile(const std::filesystem::path& file, std::string_view data) = 0;
  virtual FileOpResult fsyncFile(const std::filesystem::path& file) = 0;
  // Replaces `to` by `from` in one step.
  virtual FileOpResult rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual FileOpResult fsyncDir(const std::filesystem::path& dir) = 0;

  virtual bool exists(const std::filesystem::path& path) = 0;
  virtual FileOpResult remove(const std::filesystem::path& file) = 0;
  virtual FileOpResult createDirectories(const std::filesystem::path& dir) = 0;
};

// Real implementation on POSIX system calls.
std::shared_ptr<FileOps> posixFileOps();

}  // namespace engine
