#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/device/device_services.h"

namespace engine {

// A phone that exists only in memory, for tests, scripts and desktop runs.
// Every value can be set; every outward action is only recorded: no URL is
// opened, nothing vibrates, the process is never quit.
// The clock stands still (at the system time of construction, offset 0) and
// moves only through setClock() / advanceClock(), so runs are repeatable.
class HeadlessDevice final : public DeviceServices {
public:
  struct Toast {
    std::string text;
    bool longDuration = false;
    friend bool operator==(const Toast&, const Toast&) = default;
  };

  HeadlessDevice();

  // --- DeviceServices
  int memoryMB() const override { return memoryMB_; }
  int screenWidth() const override { return screenWidth_; }
  int screenHeight() const override { return screenHeight_; }
  int sleepTimeout() const override { return sleepTimeout_; }
  void setSleepTimeout(int timeout) override { sleepTimeout_ = timeout; }
  bool multiTouchEnabled() const override { return multiTouch_; }
  void setMultiTouchEnabled(bool enabled) override { multiTouch_ = enabled; }
  bool networkReachable() const override { return networkReachable_; }
  LocalDateTime now() const override { return clock_; }
  // Recorded; with a browser failure set, throws it instead (a failing platform call).
  void openUrl(const std::string& url) override;
  void quit() override { quitRequested_ = true; }
  void vibrate(int milliseconds) override { vibrations_.push_back(milliseconds); }
  void showToast(const std::string& text, bool longDuration) override { toasts_.push_back({text, longDuration}); }
  // Answers at once with the configured answer (Granted unless set) and
  // remembers it as the permission's status.
  void requestPermission(const std::string& name, std::function<void(PermissionStatus)> answer) override;
  PermissionStatus permissionStatus(const std::string& name) const override;
  std::string productName() const override { return productName_; }
  std::string applicationId() const override { return applicationId_; }
  std::filesystem::path persistentDataPath() const override { return persistentDataPath_; }
  int androidApiLevel() const override { return androidApiLevel_; }

  // --- settings
  void setMemoryMB(int mb) { memoryMB_ = mb; }
  void setScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }
  void setNetworkReachable(bool reachable) { networkReachable_ = reachable; }
  void setClock(const LocalDateTime& time) { clock_ = time; }
  void advanceClock(std::chrono::microseconds delta);  // accepts hours, minutes, seconds...
  void advanceClock(double hours);
  void setPermissionAnswer(const std::string& name, PermissionStatus answer) { answers_[name] = answer; }
  void setPermissionStatus(const std::string& name, PermissionStatus status) { statuses_[name] = status; }
  void setProductName(std::string name) { productName_ = std::move(name); }
  void setApplicationId(std::string id) { applicationId_ = std::move(id); }
  void setPersistentDataPath(std::filesystem::path path) { persistentDataPath_ = std::move(path); }
  void setAndroidApiLevel(int level) { androidApiLevel_ = level; }
  // Empty: links open; otherwise openUrl throws std::runtime_error with this text.
  void setBrowserFailure(std::string what) { browserFailure_ = std::move(what); }

  // --- recorded actions
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  const std::vector<int>& vibrations() const { return vibrations_; }
  const std::vector<Toast>& toasts() const { return toasts_; }
  const std::vector<std::string>& permissionRequests() const { return permissionRequests_; }
  bool quitRequested() const { return quitRequested_; }
  void clearRecordedActions();

private:
  int memoryMB_ = 4096;
  int screenWidth_ = 1080;
  int screenHeight_ = 1920;
  int sleepTimeout_ = kSleepSystemSetting;
  bool multiTouch_ = true;
  bool networkReachable_ = true;
  LocalDateTime clock_;
  std::map<std::string, PermissionStatus> answers_;
  std::map<std::string, PermissionStatus> statuses_;
  std::string productName_ = "Dress Up";
  std::string applicationId_ = "com.studio.dressup";
  std::filesystem::path persistentDataPath_;
  int androidApiLevel_ = 33;
  std::string browserFailure_;

  std::vector<std::string> openedUrls_;
  std::vector<int> vibrations_;
  std::vector<Toast> toasts_;
  std::vector<std::string> permissionRequests_;
  bool quitRequested_ = false;
};

}  // namespace engine
