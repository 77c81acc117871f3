/*
 * Carries out the file steps of a crash-safe save with POSIX calls and turns each failure into a
 * result with a readable message. PosixFileOps holds no state: a method opens what it needs, lets
 * Fd close it, and leaves nothing open for the next call. Writing, syncing and renaming are
 * separate methods, so the caller must put them in the right order. The free functions at the end
 * word messages about paths and text.
 */
#include "engine/prefs/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

// Takes the errno value as an argument, so it is captured before the string building here can
// change errno.
std::string describe(const char* what, const std::filesystem::path& path, int err) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

// Has no case for regular files: both callers test S_ISREG first.
const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

// Closes the descriptor on every path out of a function.
class Fd {
public:
  // Takes ownership of the descriptor; a negative one from a failed open is allowed and is not
  // closed.
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor twice.
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the error, which for writes may be the first sign of a failure.
  int close() {
    const int rc = ::close(fd_);
    // Cleared even when close failed, so the destructor cannot close a number that may by then
    // belong to another file.
    fd_ = -1;
    return rc;
  }

private:
  int fd_;
};

class PosixFileOps final : public FileOps {
public:
  ReadResult read(const std::filesystem::path& file) override {
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
      if (errno == ENOENT) return {ReadStatus::Missing, {}, {}};
      if (errno == ENOTDIR) return {ReadStatus::FolderUnusable, {}, describe("cannot open", file, errno)};
      return {ReadStatus::Failed, {}, describe("cannot open", file, errno)};
    }
    // Inspects the open descriptor, not the path, so the checks and the reading concern the same
    // file even if the path is replaced meanwhile.
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return {ReadStatus::Failed, {}, describe("cannot inspect", file, errno)};
    if (!S_ISREG(info.st_mode))
      return {ReadStatus::Failed, {}, file.string() + " is " + kindOf(info.st_mode) + ", not a regular file"};
    // Refuses by the reported size before reading anything; the loop below checks again as the
    // data grows.
    if (static_cast<std::size_t>(info.st_size) > kMaxReadBytes)
      return {ReadStatus::Failed, {}, file.string() + " is larger than " + std::to_string(kMaxReadBytes) + " bytes"};
    ReadResult result;
    char buffer[16384];
    for (;;) {
      const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
      if (n == 0) break;
      if (n < 0) {
        // A signal interrupted the call before it read anything, so try again.
        if (errno == EINTR) continue;
        return {ReadStatus::Failed, {}, describe("cannot read", file, errno)};
      }
      result.data.append(buffer, static_cast<std::size_t>(n));
      if (result.data.size() > kMaxReadBytes)  // it grew while being read
        return {ReadStatus::Failed, {}, file.string() + " is larger than " + std::to_string(kMaxReadBytes) + " bytes"};
    }
    return result;
  }

  // Does not sync: the data is durable only after fsyncFile(). A failure after creation leaves the
  // partial file for the caller to remove.
  FileOpResult writeFile(const std::filesystem::path& file, std::string_view data) override {
    Fd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() < 0) return FileOpResult::failure(describe("cannot create", file, errno));
    std::size_t done = 0;
    // write() may take only a part. With 10000 bytes and 4096 taken, the next round starts at 4096
    // and asks for 5904. Empty data skips the loop and leaves an empty file.
    while (done < data.size()) {
      const ssize_t n = ::write(fd.get(), data.data() + done, data.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        return FileOpResult::failure(describe("cannot write", file, errno));
      }
      if (n == 0) return FileOpResult::failure("cannot write " + file.string() + ": no progress");
      done += static_cast<std::size_t>(n);
    }
    // Closed by hand because the destructor would drop the error.
    if (fd.close() != 0) return FileOpResult::failure(describe("cannot close", file, errno));
    return FileOpResult::success();
  }

  // fsync acts on the file, so this also covers data written through a descriptor that is already
  // closed.
  FileOpResult fsyncFile(const std::filesystem::path& file) override {
    Fd fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) return FileOpResult::failure(describe("cannot open", file, errno));
    if (::fsync(fd.get()) != 0) return FileOpResult::failure(describe("cannot fsync", file, errno));
    return FileOpResult::success();
  }

  // Both paths must be on the same file system, or rename fails.
  FileOpResult rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (std::rename(from.c_str(), to.c_str()) != 0) {
      return FileOpResult::failure(describe("cannot rename", from, errno) + " -> " + to.string());
    }
    return FileOpResult::success();
  }

  // Makes renames and new entries in the folder durable; syncing a file does not cover its name.
  FileOpResult fsyncDir(const std::filesystem::path& dir) override {
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) return FileOpResult::failure(describe("cannot open folder", dir, errno));
    if (::fsync(fd.get()) != 0) return FileOpResult::failure(describe("cannot fsync folder", dir, errno));
    return FileOpResult::success();
  }

  bool exists(const std::filesystem::path& path) override {
    // lstat does not follow links, so a dangling link counts as existing. Any error gives false.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
  }

  FileOpResult remove(const std::filesystem::path& file) override {
    // A file that is already gone counts as removed.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
      return FileOpResult::failure(describe("cannot remove", file, errno));
    }
    return FileOpResult::success();
  }

  FileOpResult createDirectories(const std::filesystem::path& dir) override {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return FileOpResult::failure("cannot create folder " + dir.string() + ": " + ec.message());
    return FileOpResult::success();
  }

  std::vector<std::string> list(const std::filesystem::path& dir) override {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code nothing is thrown; an error midway ends the loop and the names found so
    // far are returned.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
      names.push_back(it->path().filename().string());
    return names;
  }
};

}  // namespace

std::string whatIsAt(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    // Saved because the lstat below may overwrite errno.
    const int err = errno;
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) return "a symbolic link to nothing";
    if (err == ENOENT) return "no such file";
    if (err == ENOTDIR) return "no such file (a part of the path is not a folder)";
    return std::string("not reachable: ") + std::strerror(err);
  }
  if (S_ISREG(info.st_mode)) return {};
  return std::string(kindOf(info.st_mode)) + ", not a regular file";
}

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the < 0x20 test; the
    // cast keeps UTF-8 text unescaped.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\r') {
      out += "\\r";
    } else if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += ch;
    }
  }
  return out;
}

std::shared_ptr<FileOps> posixFileOps() {
  // Created on first use and shared by all callers, which is fine as it has no fields.
  static const auto instance = std::make_shared<PosixFileOps>();
  return instance;
}

}  // namespace engine
