#pragma once
// The share sheet: hands a picture (and a text) to whatever the player picks.
// On the desktop "sharing" opens the picture with the default application for
// PNG files and tells the player where the file is.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class DeviceServices;

struct ShareRequest {
  std::string text;
  std::vector<std::filesystem::path> files;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // False (with a reason) when nothing could be shared.
  virtual bool share(const ShareRequest& request, std::string& error) = 0;
  // Every request handed over, in order (tests and scripts read these).
  const std::vector<ShareRequest>& requests() const { return requests_; }

 protected:
  std::vector<ShareRequest> requests_;
};

// Opens a file with the desktop's default application; false with a reason.
using FileOpener = std::function<bool(const std::filesystem::path& file, std::string& error)>;

// Runs `xdg-open FILE` as a child process (no shell, the path is one argument)
// and does not wait for it.
bool openWithDefaultApplication(const std::filesystem::path& file, std::string& error);

class DesktopShareSheet final : public ShareSheet {
 public:
  // `opener` empty = record only (headless runs): nothing is launched.
  DesktopShareSheet(DeviceServices& device, FileOpener opener) : device_(device), opener_(std::move(opener)) {}
  bool share(const ShareRequest& request, std::string& error) override;
  const std::vector<std::filesystem::path>& opened() const { return opened_; }

 private:
  DeviceServices& device_;
  FileOpener opener_;
  std::vector<std::filesystem::path> opened_;
};

}  // namespace engine
