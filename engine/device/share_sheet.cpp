/*
 * Shares a picture by checking it, passing it to the opener and then showing a toast with its
 * path.
 */
#include "engine/device/share_sheet.h"

#include <string>

#include "engine/device/child_processes.h"
#include "engine/device/device_services.h"

namespace engine {

bool openWithDefaultApplication(const std::filesystem::path& file, std::string& error) {
  // xdg-open hands the file to the application and exits; it is reaped then (child_processes.h).
  return startChild("xdg-open", {file.string()}, error);
}

bool DesktopShareSheet::share(const ShareRequest& request, std::string& error) {
  // Recorded before any check, so requests() also holds the failed ones, unlike opened_.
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
  // An empty opener counts as success, so the file is still listed and the toast shown.
  if (opener_ && !opener_(file, error)) return false;
  opened_.push_back(file);
  device_.showToast("Picture saved to " + file.string(), true);
  return true;
}

}  // namespace engine
