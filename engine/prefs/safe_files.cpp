/*
 * Writes files in two ways: replacing the whole content through a temp file and a rename, and
 * appending through a held descriptor with rotation at a size limit. Replacement runs its steps in
 * a fixed order on the FileOps it is given, and the first failure ends it and is returned with the
 * step's name. The appender calls POSIX directly and keeps path, descriptor, byte count and limit
 * together, so open must succeed before append can write.
 */
#include "engine/prefs/safe_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <system_error>

namespace engine {
namespace {

std::string describe(const char* what, const std::filesystem::path& path, int err) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

// A bare name such as "a.txt" has an empty parent path, which cannot be created or synced as a
// folder, so "." stands in.
std::filesystem::path folderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

std::string tempPrefix(const std::filesystem::path& file) { return "." + file.filename().string() + ".tmp-"; }

}  // namespace

std::filesystem::path uniqueTempName(const std::filesystem::path& file) {
  // Process, counter and a random part: a name planted in advance is not the one we use.
  thread_local std::mt19937_64 nonce{std::random_device{}()};
  static std::atomic<unsigned> counter{0};  // threads of one process never share a name
  // Up to 20 characters of pid, 10 of counter and 8 hex digits, plus two dashes, make 40, so the
  // text is not cut.
  char text[64];
  std::snprintf(text, sizeof text, "%ld-%u-%08llx", static_cast<long>(::getpid()), ++counter,
                static_cast<unsigned long long>(nonce() & 0xFFFFFFFFu));
  return folderOf(file) / (tempPrefix(file) + text);
}

bool isTempNameOf(const std::filesystem::path& file, const std::string& name) {
  // Searching backwards from position 0 tests the start only. The name must come without its
  // folder, or the prefix is not at the start.
  return name.rfind(tempPrefix(file), 0) == 0;
}

ReplaceResult replaceFile(FileOps& ops, const std::filesystem::path& file, std::string_view data,
                          const ReplaceSteps& steps) {
  // An empty temp means no temp file exists yet. The outcome of the removal is ignored, so the
  // caller gets the error that came first.
  const auto failed = [&](const char* step, FileOpResult r, const std::filesystem::path& temp) {
    if (!temp.empty()) ops.remove(temp);  // never leave a half-written temp file
    return ReplaceResult{std::move(r), step};
  };
  if (steps.createFolder)
    if (auto made = ops.createDirectories(folderOf(file)); !made) return failed("create folder", made, {});
  // The temp file shares the target's folder because rename cannot move a file between file
  // systems.
  const std::filesystem::path temp = uniqueTempName(file);
  if (auto r = ops.writeFile(temp, data); !r) return failed("write", r, temp);
  // Synced before the rename: otherwise a power cut could leave the target's name on content that
  // never reached the disk.
  if (steps.sync)
    if (auto r = ops.fsyncFile(temp); !r) return failed("fsync", r, temp);
  if (steps.beforeRename)
    if (auto r = steps.beforeRename(); !r) return failed("keeping the previous file", r, temp);
  if (auto r = ops.rename(temp, file); !r) return failed("rename", r, temp);
  // This failure does not go through failed: after the rename the temp name is gone and there is
  // nothing to remove.
  if (steps.sync)
    if (auto r = ops.fsyncDir(folderOf(file)); !r) return {r, "fsync folder"};
  return {};
}

bool replaceFile(const std::filesystem::path& file, std::string_view data, std::string& error,
                 const ReplaceSteps& steps) {
  const ReplaceResult done = replaceFile(*posixFileOps(), file, data, steps);
  if (!done) error = done.result.error;
  return static_cast<bool>(done);
}

std::filesystem::path damagedName(FileOps& ops, const std::filesystem::path& file) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = file.filename().string() + ".damaged-" + stamp;
  std::filesystem::path target = folderOf(file) / base;
  // A second damaged copy within the same second gets "-2", a third "-3".
  for (int n = 2; ops.exists(target); ++n) target = folderOf(file) / (base + "-" + std::to_string(n));
  return target;
}

AppendFile::~AppendFile() { close(); }

void AppendFile::close() {
  // Resetting the descriptor makes a repeated close harmless; open, rotate, a failed append and
  // the destructor all come through here.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::filesystem::path AppendFile::rotatedPath() const {
  std::filesystem::path old = path_;
  old += ".1";
  return old;
}

FileOpResult AppendFile::open(const std::filesystem::path& file, std::uintmax_t limit) {
  close();
  path_ = file;
  limit_ = limit;
  stopped_ = false;
  // The error is not read: if the folder is missing, openNow fails and gives the reason.
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (auto r = openNow(); !r) return r;
  // A file of exactly the limit is full: with a limit of 100, 100 bytes rotate and 99 do not.
  if (limit_ != kNoLimit && size_ >= limit_) return rotate();
  return FileOpResult::success();
}

FileOpResult AppendFile::openNow() {
  // O_NOFOLLOW: a link planted under the name is refused, not followed. O_NONBLOCK:
  // a FIFO without a reader fails at once instead of waiting for one.
  const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == ELOOP) return FileOpResult::failure("cannot open " + path_.string() + ": it is a symbolic link");
    return FileOpResult::failure(describe("cannot open", path_, errno));
  }
  struct stat info {};
  // The check is made on the open descriptor, not the path, so the file tested is the one written
  // to.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return FileOpResult::failure("cannot open " + path_.string() + ": not a regular file");
  }
  ::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND);  // regular file: blocking writes from here on
  fd_ = fd;
  size_ = static_cast<std::uintmax_t>(info.st_size);
  return FileOpResult::success();
}

// Closing first means that every failure here leaves no descriptor, so append refuses further
// data. ENOENT is accepted: with no file to move, openNow simply begins a new one.
FileOpResult AppendFile::rotate() {
  close();
  // rename never follows a link at the new name; a folder there makes it fail.
  if (std::rename(path_.c_str(), rotatedPath().c_str()) != 0 && errno != ENOENT) {
    stopped_ = true;
    return FileOpResult::failure(describe("cannot rotate", path_, errno) + " -> " + rotatedPath().string() +
                                 "; nothing more is written to it this session");
  }
  size_ = 0;
  if (auto r = openNow(); !r) {
    stopped_ = true;
    return r;
  }
  return FileOpResult::success();
}

FileOpResult AppendFile::append(std::string_view data) {
  if (fd_ < 0) return FileOpResult::failure(path_.string() + " is not open");
  // With a limit of 100 and 90 bytes present, 10 more fit and 11 rotate first. An empty file is
  // not rotated, as that would replace ".1" with nothing.
  if (limit_ != kNoLimit && size_ > 0 && size_ + data.size() > limit_)
    if (auto r = rotate(); !r) return r;
  std::size_t done = 0;
  // write may take only part of the data, so the loop goes on from what was accepted, and size_
  // counts those bytes even if a later write fails.
  while (done < data.size()) {
    const ssize_t n = ::write(fd_, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A return of 0 sets no errno, so ENOSPC supplies the message.
      const int err = n < 0 ? errno : ENOSPC;
      close();
      return FileOpResult::failure(describe("cannot write", path_, err));
    }
    done += static_cast<std::size_t>(n);
    size_ += static_cast<std::uintmax_t>(n);
  }
  return FileOpResult::success();
}

}  // namespace engine
