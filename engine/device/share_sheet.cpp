#include "engine/device/share_sheet.h"

#include <sys/wait.h>

#include <array>
#include <cstring>
#include <string>

#include "engine/device/device_services.h"
#include "engine/platform/spawn_program.h"

namespace engine {

bool openWithDefaultApplication(const std::filesystem::path& file, std::string& error) {
  const std::string path = file.string();
  std::array<char*, 3> argv{const_cast<char*>("xdg-open"), const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = 0;
  if (const int failed = spawnProgram(&pid, "xdg-open", nullptr, argv.data()); failed != 0) {
    error = std::string("cannot run xdg-open: ") + std::strerror(failed);
    return false;
  }
  // xdg-open hands the file to the application and exits; reap it when it has.
  int status = 0;
  waitpid(pid, &status, WNOHANG);
  return true;
}

bool DesktopShareSheet::share(const ShareRequest& request, std::string& error) {
  requests_.push_back(request);
  if (request.files.empty()) {
    error = "there is no picture to share";
    return false;
  }
  const std::filesystem::path& file = request.files.front();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "the picture " + file.string() + " is missing";
    return false;
  }
  if (opener_ && !opener_(file, error)) return false;
  opened_.push_back(file);
  device_.showToast("Picture saved to " + file.string(), true);
  return true;
}

}  // namespace engine
