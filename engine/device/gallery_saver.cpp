#include "engine/device/gallery_saver.h"

#include "engine/device/picture_file.h"
#include "engine/platform/spawn_program.h"
#include "engine/prefs/file_ops.h"
#include "engine/prefs/safe_files.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <system_error>


namespace engine {
namespace {

constexpr std::string_view kSlot = "{0}";

std::string fillSlot(const std::string& format, const std::string& value) {
  std::string name = format;
  if (const auto at = name.find(kSlot); at != std::string::npos) name.replace(at, kSlot.size(), value);
  return name;
}

// Only a name that exists is taken. Any other answer (no permission to look, a
// path too long, an I/O error) means the album cannot be searched at all.
enum class Name { Free, Taken, Unknown };
Name lookUp(const std::filesystem::path& file, std::string& error) {
  struct stat info {};
  if (::lstat(file.c_str(), &info) == 0) return Name::Taken;
  if (errno == ENOENT) return Name::Free;
  error = "cannot look for " + file.string() + ": " + std::strerror(errno);
  return Name::Unknown;
}

// Past this many pictures of one name the album counts as full, rather than searched for ever.
constexpr int kMaxNumber = 100000;
// Names found taken at the move (made since they were chosen) before the save gives up.
constexpr int kMaxPlacings = 100;

// Moves `temp` to `file` unless something of that name exists, in one step, so a
// file made there since the name was chosen is never replaced.
enum class Placed { Done, Taken, Failed };
Placed placeWithoutReplacing(const std::filesystem::path& temp, const std::filesystem::path& file, std::string& error) {
  const auto failed = [&] {
    const int code = errno;  // before anything else can change it
    error = "cannot move the picture to " + file.string() + ": " + std::strerror(code);
    return Placed::Failed;
  };
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) == 0) return Placed::Done;
  if (errno == EEXIST) return Placed::Taken;
  if (errno != EINVAL && errno != ENOSYS) return failed();  // other than "this file system cannot"
#endif
  // A hard link is refused when the name exists, too.
  if (::link(temp.c_str(), file.c_str()) == 0) {
    ::unlink(temp.c_str());
    return Placed::Done;
  }
  if (errno == EEXIST) return Placed::Taken;
  if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP && errno != EMLINK) return failed();  // other than "no hard links here"
  // Neither way is available (the browser's file system, where the game is the only writer): look, then rename.
  struct stat info {};
  if (::lstat(file.c_str(), &info) == 0) return Placed::Taken;
  if (std::rename(temp.c_str(), file.c_str()) == 0) return Placed::Done;
  return failed();
}

// The first line the program writes to stdout; empty when it cannot run.
std::string firstLineOf(const char* program, const char* argument) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::array<char*, 3> argv{const_cast<char*>(program), const_cast<char*>(argument), nullptr};
  pid_t pid = 0;
  const int spawned = spawnProgram(&pid, program, &actions, argv.data());
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string out;
  if (spawned == 0) {
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
  }
  close(fds[0]);
  if (const auto end = out.find('\n'); end != std::string::npos) out.resize(end);
  return out;
}

}  // namespace

std::optional<std::string> uniqueGalleryName(const std::filesystem::path& folder, const std::string& fileNameFormat,
                                             std::string& error) {
  const bool slotted = fileNameFormat.find(kSlot) != std::string::npos;
  const std::filesystem::path p(fileNameFormat);
  const auto candidate = [&](int n) {
    if (slotted) return fillSlot(fileNameFormat, std::to_string(n));
    if (n == 0) return fileNameFormat;
    return p.stem().string() + " (" + std::to_string(n) + ")" + p.extension().string();
  };
  for (int n = slotted ? 1 : 0; n <= kMaxNumber; ++n) {
    const std::string name = candidate(n);
    switch (lookUp(folder / name, error)) {
      case Name::Free: return name;
      case Name::Taken: continue;
      case Name::Unknown: return std::nullopt;
    }
  }
  error = "the album " + folder.string() + " has no free name for " + fileNameFormat;
  return std::nullopt;
}

GallerySaveResult FolderGallerySaver::saveImage(const Image& rgb, const std::string& album,
                                                const std::string& fileNameFormat) {
  GallerySaveResult result;
  const std::filesystem::path folder = root_ / album;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    result.error = "cannot create " + folder.string() + ": " + ec.message();
    return result;
  }
  std::optional<std::string> name = uniqueGalleryName(folder, fileNameFormat, result.error);
  if (!name) return result;
  const std::filesystem::path temp = uniqueTempName(folder / *name);
  if (!writePictureFile(temp, rgb, result.error)) return result;
  for (int placing = 1; placing <= kMaxPlacings; ++placing) {
    const std::filesystem::path file = folder / *name;
    if (beforePlacing_) beforePlacing_(file);
    const Placed placed = placeWithoutReplacing(temp, file, result.error);
    if (placed == Placed::Done) {
      // The picture is in the album whether or not the folder's sync succeeds.
      (void)posixFileOps()->fsyncDir(folder);
      result.saved = true;
      result.file = file;
      return result;
    }
    if (placed == Placed::Failed) break;
    name = uniqueGalleryName(folder, fileNameFormat, result.error);  // taken meanwhile: the next free one
    if (!name) break;
  }
  if (result.error.empty()) result.error = "every name chosen in " + folder.string() + " was taken before the picture got there";
  std::filesystem::remove(temp, ec);
  return result;
}

std::filesystem::path desktopPicturesDir() {
  const char* homeVar = std::getenv("HOME");
  // An empty HOME is treated like an unset one, giving the current directory.
  const std::filesystem::path home = homeVar && *homeVar ? std::filesystem::path(homeVar) : std::filesystem::path(".");
  const std::filesystem::path named = firstLineOf("xdg-user-dir", "PICTURES");
  if (!named.empty() && named.is_absolute() && named.lexically_normal() != home.lexically_normal()) return named;
  return home / "Pictures";
}

}  // namespace engine
