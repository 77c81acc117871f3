/*
 * Gives one process at a time a hold on a data folder, through an exclusive lock on a file inside
 * it. acquire() checks the path, creates the folder, takes the lock and then writes its process
 * id, which a process that fails to get the lock reads for its message. The returned object owns
 * the descriptor, and the lock goes when that is closed.
 */
#include "engine/platform/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::string dataDirProblem(const std::filesystem::path& dir) {
  std::error_code ec;
  // Levels that do not exist yet are passed over, as create_directories() can make them.
  for (std::filesystem::path p = dir; !p.empty(); p = p.parent_path()) {
    const auto status = std::filesystem::status(p, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
      return p == dir ? dir.string() + " is a file, not a folder"
                      : dir.string() + " cannot be a folder: " + p.string() + " is a file, not a folder";
    // The root is its own parent, so without this an absolute path would loop forever.
    if (p == p.parent_path()) break;
  }
  return {};
}

std::unique_ptr<DataDirLock> DataDirLock::acquire(const std::filesystem::path& dir, std::string& error) {
  if (std::string problem = dataDirProblem(dir); !problem.empty()) {
    error = "cannot use the data folder: " + problem;
    return nullptr;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = "cannot create the data folder " + dir.string() + ": " + ec.message();
    return nullptr;
  }
  const std::filesystem::path file = dir / kFileName;
  // There is no O_TRUNC because the lock is not won yet: it would wipe the holder's process id.
  // O_CLOEXEC keeps programs started by the game from inheriting the descriptor and holding the
  // lock after it.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since pread() and close() may overwrite errno.
    const int err = errno;
    char pid[32] = {};
    const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
    ::close(fd);
    if (err == EWOULDBLOCK) {
      std::string who = n > 0 ? std::string(pid, static_cast<std::size_t>(n)) : std::string();
      while (!who.empty() && (who.back() == '\n' || who.back() == ' ')) who.pop_back();
      error = "the game is already running with the data folder " + dir.string() +
              (who.empty() ? "" : " (process " + who + ")") + "; close it first, or use another --data-dir";
    } else {
      error = "cannot lock the data folder " + dir.string() + ": " + std::strerror(err);
    }
    return nullptr;
  }
  // Our process id, for the message a second instance shows.
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Emptied first, or "812" written over "40312" would leave a stray "2" line behind.
  if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    // Only a hint for the message above; the lock itself holds.
  }
  return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

DataDirLock::~DataDirLock() { ::close(fd_); }

}  // namespace engine
