#pragma once
// The desktop computer the game runs on in a window. Outward actions are real:
// addresses open in the desktop's browser, toasts are kept for the window to draw,
// quitting ends the window loop. Only http and https addresses that the product
// settings hold are opened (setAllowedUrls), and the documents shipped with the
// game that the settings name (setAllowedDocuments: file:// addresses of existing
// files); anything else is refused and logged, so no text that reaches openUrl can
// start another program or open any other local file.
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/device/device_services.h"

namespace engine {

class DesktopDevice final : public DeviceServices {
 public:
  using Clock = std::chrono::steady_clock;
  // How a phone shows its toasts: about 2 s short, 3.5 s long.
  static constexpr std::chrono::milliseconds kShortToast{2000};
  static constexpr std::chrono::milliseconds kLongToast{3500};

  explicit DesktopDevice(std::filesystem::path dataPath);

  // --- DeviceServices
  int memoryMB() const override { return memoryMB_; }
  int screenWidth() const override { return screenWidth_; }
  int screenHeight() const override { return screenHeight_; }
  int sleepTimeout() const override { return sleepTimeout_; }
  void setSleepTimeout(int timeout) override { sleepTimeout_ = timeout; }
  bool multiTouchEnabled() const override { return multiTouch_; }
  void setMultiTouchEnabled(bool enabled) override { multiTouch_ = enabled; }
  bool networkReachable() const override { return true; }
  LocalDateTime now() const override;
  void openUrl(const std::string& url) override;
  void quit() override { quitRequested_ = true; }
  void vibrate(int /*milliseconds*/) override {}
  void showToast(const std::string& text, bool longDuration) override;
  // A desktop asks nobody: every permission is granted at once.
  void requestPermission(const std::string& name, std::function<void(PermissionStatus)> answer) override;
  PermissionStatus permissionStatus(const std::string&) const override { return PermissionStatus::Granted; }
  std::string productName() const override { return productName_; }
  std::string applicationId() const override { return applicationId_; }
  std::filesystem::path persistentDataPath() const override { return dataPath_; }
  int androidApiLevel() const override { return 0; }

  // --- set up by the window front-end
  void setAllowedUrls(const std::vector<std::string>& urls);
  void setProduct(std::string name, std::string applicationId);
  void setScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }

  // --- read by the window front-end
  bool quitRequested() const { return quitRequested_; }
  // The toast to draw now, if one is showing (a newer toast replaces the one shown).
  std::optional<std::string> toastShowing(Clock::time_point now = Clock::now()) const;
  // What was opened, for tests and the log.
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  // Replaces the program that opens addresses (tests: a recorder instead of the browser).
  void setOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }

  // True for "http://..." and "https://..." addresses without blanks or control characters.
  static bool isWebAddress(const std::string& url);
  // The file:// addresses of these files become openable; paths that are not
  // absolute, or not regular files, are left out.
  void setAllowedDocuments(const std::vector<std::filesystem::path>& files);
  static std::string fileAddress(const std::filesystem::path& file) { return "file://" + file.string(); }

 private:
  int memoryMB_;
  int screenWidth_ = 540;
  int screenHeight_ = 960;
  int sleepTimeout_ = kSleepSystemSetting;
  bool multiTouch_ = true;
  bool quitRequested_ = false;
  std::filesystem::path dataPath_;
  std::string productName_ = "Dress Up";
  std::string applicationId_ = "com.studio.dressup";
  std::set<std::string> allowed_;
  std::set<std::string> documents_;  // file:// addresses
  std::vector<std::string> openedUrls_;
  std::function<bool(const std::string&)> opener_;
  std::string toast_;
  Clock::time_point toastUntil_{};
};

// Total memory of this computer in megabytes (from /proc/meminfo; 4096 if unreadable).
int desktopMemoryMB();
// Starts the desktop's browser on `url` (xdg-open, run directly without a shell, not
// waited for); false when the opener could not be started.
bool openInDesktopBrowser(const std::string& url);

}  // namespace engine
